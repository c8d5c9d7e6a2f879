#include "DateFormatter.h"

#include "Date.h"
#include "Icu.h"
#include "UserLocale.h"

#include <QLocale>
#include <QRegularExpression>

#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>

#include <cmath>

namespace Keel {

namespace {

using Format = std::unique_ptr<icu::DateFormat>;

/// In seconds, either way: about as far as ICU's calendars count their years.
constexpr double calendarReach = 4e12;

icu::DateFormat::EStyle icuStyle(DateStyle style)
{
    using icu::DateFormat;
    constexpr DateFormat::EStyle styles[] = {DateFormat::kNone, DateFormat::kShort, DateFormat::kMedium,
                                             DateFormat::kLong, DateFormat::kFull};
    return styles[static_cast<int>(style)];
}

icu::UnicodeString withPlainSpaces(icu::UnicodeString text)
{
    return text.findAndReplace(u'\u202f', u' ').findAndReplace(u'\u00a0', u' ');
}

/// Makes the format refuse February 30, and use only spaces that a keyboard has.
Format prepared(icu::DateFormat* created)
{
    Format format(created);
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(created)) {
        icu::UnicodeString pattern;
        simple->applyPattern(withPlainSpaces(simple->toPattern(pattern)));

        icu::DateFormatSymbols symbols(*simple->getDateFormatSymbols());
        int count = 0;
        const icu::UnicodeString* original = symbols.getAmPmStrings(count);
        std::vector<icu::UnicodeString> periods;
        std::transform(original, original + count, std::back_inserter(periods), withPlainSpaces);
        symbols.setAmPmStrings(periods.data(), count);
        simple->setDateFormatSymbols(symbols);
        simple->setCalendarLenient(false);
    }
    return format;
}

// Formats are slow to make and formatters are made for every cell, so all formatters share them.

const Format& styledFormat(const QString& locale, DateStyle dateStyle, DateStyle timeStyle)
{
    static std::map<std::tuple<QString, DateStyle, DateStyle>, Format> formats;
    Format& format = formats[{locale, dateStyle, timeStyle}];
    if (!format) {
        format = prepared(
            icu::DateFormat::createDateTimeInstance(icuStyle(dateStyle), icuStyle(timeStyle), toLocale(locale)));
    }
    return format;
}

const Format& editingFormat(const QString& locale)
{
    static std::map<QString, Format> formats;
    Format& format = formats[locale];
    UErrorCode status = U_ZERO_ERROR;
    if (!format)
        format = prepared(icu::DateFormat::createInstanceForSkeleton(u"yMMMdjms", toLocale(locale), status));
    return format;
}

/// For what a locale's format cannot tell apart: an hour that the clocks repeat, and the years before 100.
const Format& unambiguousFormat()
{
    UErrorCode status = U_ZERO_ERROR;
    static const Format format =
        prepared(new icu::SimpleDateFormat(u"uuuu-MM-dd HH:mm:ss xxxxx", icu::Locale::getUS(), status));
    return format;
}

/// The local time as the date picker shows it, which no locale's style may read.
const Format& pickerFormat()
{
    UErrorCode status = U_ZERO_ERROR;
    static const Format format =
        prepared(new icu::SimpleDateFormat(u"uuuu-MM-dd HH:mm:ss", icu::Locale::getUS(), status));
    return format;
}

/// The picker's form, with any spaces between the date and the time: the picker itself shows two.
std::optional<icu::UnicodeString> inPickerForm(const QString& text)
{
    static const QRegularExpression pickerForm(R"(^(\d{4}-\d\d-\d\d)\s+(\d\d:\d\d:\d\d)$)");
    const QRegularExpressionMatch match = pickerForm.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return toUnicodeString(match.captured(1) + u' ' + match.captured(2));
}

std::optional<Date> dateIn(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<Date>() ? std::optional(value.value<Date>()) : std::nullopt;
}

bool isWithinReach(Date date)
{
    return std::abs(date.timeIntervalSinceReferenceDate) <= calendarReach;
}

Date wholeSeconds(Date date)
{
    return {std::floor(date.timeIntervalSinceReferenceDate)};
}

QString write(const Format& format, Date date)
{
    if (!format || !isWithinReach(date))
        return QString::number(date.timeIntervalSinceReferenceDate, 'g', QLocale::FloatingPointShortest);
    icu::UnicodeString text;
    return toQString(format->format(wholeSeconds(date).timeIntervalSince1970() * 1000, text));
}

std::optional<Date> read(const Format& format, const icu::UnicodeString& text)
{
    if (!format || text.isEmpty())
        return std::nullopt;
    icu::ParsePosition position;
    const Date date = Date::fromTimeIntervalSince1970(format->parse(text, position) / 1000);
    return position.getIndex() == text.length() && isWithinReach(date) ? std::optional(date) : std::nullopt;
}

std::optional<Date> readAnyStyle(const QString& locale, const QString& typed)
{
    // ICU would take such a number modulo 2^32.
    static const QRegularExpression overlongNumber(R"(\p{Nd}{10})");
    if (typed.contains(overlongNumber))
        return std::nullopt;

    const icu::UnicodeString text = withPlainSpaces(toUnicodeString(typed.trimmed()));
    for (const Format* format : {&unambiguousFormat(), &editingFormat(locale)}) {
        if (const auto date = read(*format, text))
            return date;
    }
    using enum DateStyle;
    // A time alone is not read: it would move the value to 1970.
    for (const DateStyle dateStyle : {Medium, Short, Long, Full}) {
        for (const DateStyle timeStyle : {Medium, Short, Long, Full, None}) {
            if (const auto date = read(styledFormat(locale, dateStyle, timeStyle), text))
                return date;
        }
    }
    // Last, so that it reads only what no style of the locale has read otherwise.
    const auto picked = inPickerForm(typed.trimmed());
    return picked ? read(pickerFormat(), *picked) : std::nullopt;
}

} // namespace

DateFormatter::DateFormatter(DateStyle dateStyle, DateStyle timeStyle)
    : _dateStyle(dateStyle)
    , _timeStyle(timeStyle)
    , _locale(userLocale(LocaleCategory::Dates))
{}

std::optional<QString> DateFormatter::string(const QVariant& value) const
{
    const auto date = dateIn(value);
    if (!date)
        return std::nullopt;
    if (_dateStyle == DateStyle::None && _timeStyle == DateStyle::None)
        return QString("");
    return write(styledFormat(_locale, _dateStyle, _timeStyle), *date);
}

std::optional<QString> DateFormatter::editingString(const QVariant& value) const
{
    const auto date = dateIn(value);
    if (!date)
        return std::nullopt;
    const QString familiar = write(editingFormat(_locale), *date);
    return readAnyStyle(_locale, familiar) == wholeSeconds(*date) ? familiar : write(unambiguousFormat(), *date);
}

std::optional<QVariant> DateFormatter::objectValue(const QString& text) const
{
    const auto date = readAnyStyle(_locale, text);
    return date ? std::optional(QVariant::fromValue(*date)) : std::nullopt;
}

QString DateFormatter::expectation() const
{
    const Date example = Date::fromDateTime(QDateTime(QDate(2024, 3, 12), QTime(15, 30)));
    return QString("Type a date such as “%1” or “%2”.")
        .arg(write(editingFormat(_locale), example), write(pickerFormat(), example));
}

} // namespace Keel
