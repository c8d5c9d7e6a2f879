/*
 * Tests the formatters for numbers, byte counts and booleans in both directions. For numbers,
 * string() rounds for display, editingString() keeps full precision, and number() and
 * objectValue() read text back. Reading takes the whole text or fails with nullopt, and blank text
 * is a null value to objectValue() but no number to number(). The locales, the limits and the
 * extremes of qint64 and double get the closest look.
 */
#include <Keel/BoolFormatter.h>
#include <Keel/ByteCountFormatter.h>
#include <Keel/ExceptionError.h>
#include <Keel/NumberFormatter.h>
#include <support/base/Environment.h>

#include <bit>
#include <cmath>
#include <random>

using Keel::BoolFormatter;
using Keel::ByteCountFormatter;
using Keel::ExceptionError;
using Keel::NumberFormatter;

namespace {

using Integer = std::numeric_limits<qint64>;
using Real = std::numeric_limits<double>;

// They differ in separators, in the size of groups, in the minus sign and in the digits
// themselves.
const QStringList locales{"en_US", "de_DE", "de_CH", "fr_FR", "sv_SE", "hi_IN", "ar_EG", "fa_IR"};

// Without a locale, the formatter keeps the one it takes from the environment.
NumberFormatter decimalFormatter(const QString& locale = {})
{
    NumberFormatter formatter;
    formatter.setNumberStyle(NumberFormatter::Style::Decimal);
    formatter.setMaximumFractionDigits(2);
    if (!locale.isEmpty())
        formatter.setLocale(locale);
    return formatter;
}

} // namespace

TEST(NumberFormatter, RoundsWhatItShowsButNotWhatIsEdited)
{
    NumberFormatter formatter = decimalFormatter();
    EXPECT_EQ(formatter.string(1234.56789), "1,234.57");
    // The two fraction digits limit what is shown, not what is edited, or opening and closing an
    // editor would change the value.
    EXPECT_EQ(formatter.editingString(1234.56789), "1234.56789");
    EXPECT_EQ(formatter.editingString(Real::max()), "1.7976931348623157E308");
    EXPECT_EQ(formatter.string(Real::quiet_NaN()), "NaN");
    EXPECT_EQ(formatter.string(-Real::infinity()), "-∞");
    EXPECT_EQ(formatter.string({}), std::nullopt);
    EXPECT_EQ(formatter.string(QString("1")), std::nullopt);

    // A negative limit acts as 0, so 1.75 is rounded to 2. A huge one must be accepted too, and
    // adds no zeros.
    formatter.setMaximumFractionDigits(-3);
    EXPECT_EQ(formatter.string(1.75), "2");
    formatter.setMaximumFractionDigits(1'000'000);
    EXPECT_EQ(formatter.string(1.75), "1.75");
}

TEST(NumberFormatter, FollowsTheLocaleOfTheEnvironment)
{
    // The encoding and the modifier after the language and country must not get in the way.
    qputenv("LC_ALL", "de_DE.UTF-8@euro");
    const NumberFormatter formatter = decimalFormatter();
    // The formatter was made under the German setting, and goes on using it after this call.
    Testing::fixEnvironment();
    EXPECT_EQ(formatter.string(1234.5), "1.234,5");
    EXPECT_EQ(formatter.number("1,5"), QVariant(1.5));
    // In German the point separates groups, and a group of one digit is misplaced, so this must
    // not become 15 or 1.5.
    EXPECT_EQ(formatter.number("1.5"), std::nullopt);
    EXPECT_EQ(decimalFormatter("fr_FR").number("1 234,5"), QVariant(1234.5));
}

TEST(NumberFormatter, ReadsBackEveryNumberExactlyInEveryLocale)
{
    std::vector<double> reals{0.0,         -0.0,           0.1 + 0.2,          1e20,
                              Real::max(), Real::lowest(), Real::denorm_min(), -Real::infinity()};
    std::mt19937_64 random(1);
    // Spreads 64-bit integers over powers of two from -150 to 49, which gives many values that
    // need all their digits.
    while (reals.size() < 50)
        reals.push_back(std::ldexp(double(qint64(random())), int(random() % 200) - 150));

    for (const QString& locale : locales) {
        NumberFormatter formatter = decimalFormatter(locale);
        for (const double real : reals) {
            const QString text = formatter.editingString(real).value_or("");
            // NaN isn't among the numbers tested, so a text that can't be read fails the
            // comparison.
            const double readBack = formatter.number(text).value_or(Real::quiet_NaN()).toDouble();
            // Comparing the bits tells -0.0 from 0.0, which == doesn't.
            EXPECT_EQ(std::bit_cast<quint64>(readBack), std::bit_cast<quint64>(real)) << text.toStdString();
        }
        formatter.setAllowsFloats(false);
        // A double can't tell the largest integer from the one below it, so integers must not pass
        // through one on the way.
        for (const qint64 integer : {Integer::min(), Integer::max(), Integer::max() - 1, 0LL, -1234LL}) {
            for (const auto& text : {formatter.string(integer), formatter.editingString(integer)})
                EXPECT_EQ(formatter.number(text.value_or("")), QVariant(integer)) << locale.toStdString();
        }
    }
}

TEST(NumberFormatter, ReadsTheWholeTextOrFails)
{
    NumberFormatter formatter = decimalFormatter();
    // Among these are groups of the wrong length, as in "1,5" and "1,2345", unfinished numbers,
    // and 1e999, which is beyond the range of double.
    for (const char* text :
         {"12abc", "1,5", "1,2345", "0,123", ",123", "1.2.3", "1 2", "-", ".", "+-1", "1e", "1e999", "NaN", "0x10"})
        EXPECT_EQ(formatter.objectValue(text), std::nullopt) << text;
    // Spaces around the number, a plus sign, groups and an exponent may come together: 1234.5
    // times 10 is 12345.
    EXPECT_EQ(formatter.objectValue(" +1,234.5e+1 "), QVariant(12345.0));
    EXPECT_EQ(formatter.objectValue("-.5"), QVariant(-0.5));
    // An empty field clears the value, so this is a success with a null value, unlike the nullopt
    // of a failure.
    EXPECT_EQ(formatter.objectValue(" "), QVariant());
    EXPECT_EQ(formatter.number(""), std::nullopt);

    formatter.setAllowsFloats(false);
    // The last two lie one beyond the largest and the smallest qint64, and must fail rather than
    // wrap around or be clamped.
    for (const char* text : {"1.5", "∞", "9223372036854775808", "-9,223,372,036,854,775,809"})
        EXPECT_EQ(formatter.objectValue(text), std::nullopt) << text;
}

TEST(NumberFormatter, KeepsToItsLimitsAndTakesGroupsOnlyIfLenient)
{
    NumberFormatter formatter;
    formatter.setAllowsFloats(false);
    // This formatter has no decimal style, so it takes group separators only once it is lenient.
    EXPECT_EQ(formatter.number("1,000"), std::nullopt);
    formatter.setLenient(true);
    EXPECT_EQ(formatter.number("1,000"), QVariant(1000));

    formatter.setMinimum(0);
    formatter.setMaximum(5);
    // Both limits belong to the range: 0 and 5 pass, -1 and 6 don't.
    for (int number = -1; number <= 6; ++number)
        EXPECT_EQ(formatter.number(QString::number(number)).has_value(), number >= 0 && number <= 5) << number;
}

TEST(ByteCountFormatter, ChoosesTheUnitAfterRounding)
{
    // Units are powers of 1024. One byte less than a megabyte would round to 1,024 KB, so it moves
    // up to 1 MB. Kilobytes have no decimals, so 3500 bytes, about 3.4 KB, give 3 KB.
    const std::pair<qint64, const char*> cases[] = {
        {0, "Zero KB"},          {1, "1 byte"},       {1023, "1,023 bytes"}, {1024, "1 KB"},           {3500, "3 KB"},
        {(1 << 20) - 1, "1 MB"}, {3 << 19, "1.5 MB"}, {5 << 28, "1.25 GB"},  {Integer::max(), "8 EB"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(ByteCountFormatter().string(count), text);
    EXPECT_EQ(ByteCountFormatter().string({}), std::nullopt);
}

TEST(BoolFormatter, ReadsItsSixWordsAndNothingElse)
{
    BoolFormatter formatter;
    // Case and surrounding spaces don't matter.
    for (const char* text : {"true", "YES", " 1"})
        EXPECT_EQ(formatter.parse(text), true) << text;
    for (const char* text : {"False", "no", "0"})
        EXPECT_EQ(formatter.parse(text), false) << text;
    EXPECT_EQ(formatter.string(false), "false");
    EXPECT_EQ(formatter.objectValue("2"), std::nullopt);
    // parse() throws where objectValue() returns nullopt.
    EXPECT_THROW(formatter.parse("nil"), ExceptionError);

    // Empty text is a null value as long as nil is allowed, and an error after that.
    EXPECT_EQ(formatter.objectValue(""), QVariant());
    formatter.setAllowsNil(false);
    EXPECT_THROW(formatter.parse(""), ExceptionError);
}
