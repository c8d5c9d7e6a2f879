/*
 * Tests how dates are written, edited and read back, and how they are phrased relative to another
 * date. The helpers turn ISO text into a Date and parsed text into seconds since the start of 2001
 * in UTC, the reference from which Date counts. Most expectations use one afternoon in March 2021.
 * A value that can't be written or read is expected as nullopt.
 */
#include <Keel/DateFormatter.h>
#include <Keel/RelativeDateFormatter.h>
#include <support/base/Environment.h>

#include <cmath>

using Keel::Date;
using Keel::DateFormatter;
using Keel::RelativeDateFormatter;
using enum Keel::DateStyle;

namespace {

Date dateAt(const char* text)
{
    // The appended Z makes Qt read the text as UTC, whatever the time zone of the machine.
    return Date::fromDateTime(QDateTime::fromString(QString(text) + 'Z', Qt::ISODate));
}

std::optional<double> secondsIn(const DateFormatter& formatter, const std::optional<QString>& text)
{
    // A missing text is parsed as an empty one, which fails too, so both end as nullopt.
    const auto value = formatter.objectValue(text.value_or(""));
    return value ? std::optional(value->value<Date>().timeIntervalSinceReferenceDate) : std::nullopt;
}

const Date afternoon = dateAt("2021-03-04T15:06:07");

} // namespace

TEST(DateFormatter, WritesInItsStyles)
{
    const QVariant value = QVariant::fromValue(afternoon);
    EXPECT_EQ(DateFormatter(Short, Short).string(value), "3/4/21, 3:06 PM");
    EXPECT_EQ(DateFormatter(Medium, Medium).string(value), "Mar 4, 2021, 3:06:07 PM");
    EXPECT_EQ(DateFormatter(Full, None).string(value), "Thursday, March 4, 2021");
    EXPECT_EQ(DateFormatter(None, Long).string(value), "3:06:07 PM UTC");
    // With neither date nor time the result is an empty text, not a failure. The plain number
    // below is no Date, and does fail.
    EXPECT_EQ(DateFormatter(None, None).string(value), "");
    EXPECT_EQ(DateFormatter(Short, Short).string(1.0), std::nullopt);
}

TEST(DateFormatter, EditingLosesNeitherTimeNorCenturyWhateverTheStyles)
{
    // A two-digit year couldn't tell the year 50 from 1950 or 2050.
    const double year50 = dateAt("0050-06-01T01:02:03").timeIntervalSinceReferenceDate;
    for (const char* locale : {"en_US", "de_DE", "es_MX", "ja_JP", "th_TH", "ar_EG"}) {
        DateFormatter formatter(Short, None);
        formatter.setLocale(locale);
        // Covers fractions, both sides of the reference date and far years. 636563167.9 is the
        // afternoon above plus 0.9 seconds.
        for (const double seconds : {0.0, 636563167.9, -3e9, 9e9, -0.5, year50, -1e11, 3e12}) {
            const auto text = formatter.editingString(QVariant::fromValue(Date{seconds}));
            // Editing keeps whole seconds and rounds down, also below zero: -0.5 comes back as -1.
            EXPECT_EQ(secondsIn(formatter, text), std::floor(seconds)) << locale << text.value_or("").toStdString();
        }
    }
    // The style shows no date and no seconds, yet the text to edit has both, as they would be lost
    // otherwise.
    EXPECT_EQ(DateFormatter(None, Short).editingString(QVariant::fromValue(afternoon)), "Mar 4, 2021, 3:06:07 PM");
}

TEST(DateFormatter, ReadsAWholeDateInAnyStyleOrFails)
{
    const DateFormatter formatter(Medium, Medium);
    // The second text has a narrow no-break space before PM. In the last, 10:06:07 EST is five
    // hours behind UTC, hence 15:06:07.
    for (const char* text : {"Mar 4, 2021, 3:06:07 PM", "Mar 4, 2021, 3:06:07\u202fPM", " 3/4/21, 3:06:07 pm ",
                             "March 4, 2021 at 10:06:07 AM EST"})
        EXPECT_EQ(secondsIn(formatter, text), afternoon.timeIntervalSinceReferenceDate) << text;
    // A date without a time is read as midnight, here exactly one day after the reference date.
    EXPECT_EQ(secondsIn(formatter, "1/2/2001"), 86400);

    // A time alone, a day or minute out of range and trailing text must fail. The last year is
    // 2^32 + 2021, which would pass for 2021 if it were cut to 32 bits.
    for (const char* text : {"", "soon", "12", "3:06 PM", "Feb 30, 2021", "13/1/21", "Mar 4, 2021 x",
                             "Mar 4, 2021, 3:61 PM", "Mar 4, 4294969317"})
        EXPECT_EQ(secondsIn(formatter, text), std::nullopt) << text;
}

TEST(DateFormatter, ShowsADateThatNoCalendarReachesAsSeconds)
{
    for (const auto& [seconds, text] : {std::pair(1e300, "1e+300"), {-HUGE_VAL, "-inf"}, {std::nan(""), "nan"}}) {
        const QVariant value = QVariant::fromValue(Date{seconds});
        EXPECT_EQ(DateFormatter(Full, Full).string(value), text);
        EXPECT_EQ(DateFormatter(Full, Full).editingString(value), text);
        EXPECT_EQ(RelativeDateFormatter().string(value), std::nullopt);
    }
}

TEST(RelativeDateFormatter, NamesTheLargestUnit)
{
    // Days are counted by the calendar: 23:00 on March 2 is only some 40 hours before the
    // afternoon, but already "2 days ago". Smaller units are cut off, so 5 minutes and 7 seconds
    // give "5 minutes ago".
    const std::pair<const char*, const char*> cases[] = {
        {"2021-03-04T15:06:07", "now"},          {"2021-03-04T15:01:00", "5 minutes ago"},
        {"2021-03-04T17:10:00", "in 2 hours"},   {"2021-03-03T09:00:00", "yesterday"},
        {"2021-03-02T23:00:00", "2 days ago"},   {"2021-02-10T00:00:00", "3 weeks ago"},
        {"2020-12-01T00:00:00", "3 months ago"}, {"2020-01-01T00:00:00", "last year"},
    };
    for (const auto& [date, phrase] : cases)
        EXPECT_EQ(RelativeDateFormatter().localizedString(dateAt(date), afternoon), phrase);
    EXPECT_EQ(RelativeDateFormatter().string({}), std::nullopt);
}
