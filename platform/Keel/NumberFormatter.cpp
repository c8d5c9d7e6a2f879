/*
 * Writes numbers with two ICU formats, one rounded for display and one exact for editing, which
 * are built on first use and dropped by the setters that they depend on. Reading does not use
 * ICU's parser: NumberSyntax turns the text into a plain form, from_chars() converts it, and the
 * bounds are checked last.
 */
#include "NumberFormatter.h"

#include "Icu.h"
#include "NumberSyntax.h"
#include "UserLocale.h"

#include <unicode/numberformatter.h>

#include <charconv>
#include <cmath>

namespace Keel {

namespace {

using icu::number::LocalizedNumberFormatter;
using icu::number::Precision;

/// The most that ICU accepts.
constexpr int fractionDigitsLimit = 999;

bool isInteger(const QVariant& value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
}

// Integers and doubles take separate ICU calls, so a qint64 above 2^53 keeps its last digits. A
// failed status gives nothing instead of a broken text.
std::optional<QString> formatted(const LocalizedNumberFormatter& format, const QVariant& value)
{
    if (!isInteger(value) && value.typeId() != QMetaType::Double)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const auto number =
        isInteger(value) ? format.formatInt(value.toLongLong(), status) : format.formatDouble(value.toDouble(), status);
    const icu::UnicodeString text = number.toTempString(status);
    return U_SUCCESS(status) ? std::optional(toQString(text)) : std::nullopt;
}

/// Whether the number would be mostly zeros without an exponent.
bool needsExponent(double number)
{
    return std::isfinite(number) && number != 0 && (std::abs(number) >= 1e21 || std::abs(number) < 1e-12);
}

// Succeeds only if from_chars() uses up the whole text without overflow: "12.5" as a qint64 stops
// at the point and is refused, as is "1e400" as a double.
template <typename Number>
std::optional<QVariant> read(const std::string& text)
{
    Number number = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, number);
    return result.ec == std::errc() && result.ptr == end ? std::optional<QVariant>(number) : std::nullopt;
}

} // namespace

// Copies of a formatter share one instance, until a setter resets the pointer of its own copy.
struct NumberFormatter::Formats {
    LocalizedNumberFormatter shown;
    LocalizedNumberFormatter edited;
};

NumberFormatter::NumberFormatter()
    : _locale(userLocale(LocaleCategory::Numbers))
{}

void NumberFormatter::setNumberStyle(Style style)
{
    _style = style;
    _formats.reset();
}

void NumberFormatter::setMaximumFractionDigits(int count)
{
    _maximumFractionDigits = std::clamp(count, 0, fractionDigitsLimit);
    _formats.reset();
}

void NumberFormatter::setLocale(const QString& identifier)
{
    _locale = identifier;
    _formats.reset();
}

const NumberFormatter::Formats& NumberFormatter::formats() const
{
    if (!_formats) {
        const LocalizedNumberFormatter base = icu::number::NumberFormatter::withLocale(toLocale(_locale));
        _formats = std::make_shared<const Formats>(
            Formats{base.grouping(_style == Style::Decimal ? UNUM_GROUPING_AUTO : UNUM_GROUPING_OFF)
                        .precision(Precision::maxFraction(_maximumFractionDigits)),
                    base.grouping(UNUM_GROUPING_OFF).precision(Precision::unlimited())});
    }
    return *_formats;
}

std::optional<QString> NumberFormatter::string(const QVariant& value) const
{
    return formatted(formats().shown, value);
}

std::optional<QString> NumberFormatter::editingString(const QVariant& value) const
{
    // An integer never takes this branch, since no qint64 reaches 1e21. A double of 1e300 would
    // otherwise be written with 300 zeros.
    if (needsExponent(value.toDouble()))
        return formatted(formats().edited.notation(icu::number::Notation::scientific()), value);
    return formatted(formats().edited, value);
}

std::optional<QVariant> NumberFormatter::objectValue(const QString& text) const
{
    // An invalid QVariant inside the optional means nil, which differs from the empty optional
    // that number() returns for a refused text.
    return text.trimmed().isEmpty() ? QVariant() : number(text);
}

QString NumberFormatter::expectation() const
{
    const QString kind = _allowsFloats ? "a number" : "a whole number";
    const auto written = [this](double number) {
        return _allowsFloats ? editingString(number).value_or(QString())
                             : editingString(static_cast<qint64>(number)).value_or(QString());
    };
    if (_minimum && _maximum)
        return QString("Type %1 from %2 to %3.").arg(kind, written(*_minimum), written(*_maximum));
    return QString("Type %1, such as “%2”.").arg(kind, written(_allowsFloats ? 1234.5 : 1234));
}

std::optional<QVariant> NumberFormatter::number(const QString& text) const
{
    using enum NumberSyntax::Grouping;
    // With style None, "1,234" is refused even where the comma groups digits, unless the formatter
    // is lenient.
    const auto plain =
        NumberSyntax(_locale).plainForm(text, _style == Style::Decimal || _isLenient ? Allowed : Refused);
    if (!plain)
        return std::nullopt;
    auto value = _allowsFloats ? read<double>(*plain) : read<qint64>(*plain);
    // Both bounds are inclusive and compared as doubles. Without a maximum, "∞" is accepted when
    // floats are allowed.
    if (!value || (_minimum && value->toDouble() < *_minimum) || (_maximum && value->toDouble() > *_maximum))
        return std::nullopt;
    return value;
}

} // namespace Keel
