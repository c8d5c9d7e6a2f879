/*
 * Reduces a localized number to plain ASCII, or refuses it. The constructor fetches the locale's
 * symbols and builds a grammar for its group sizes; plainForm() translates the text to point,
 * comma and e, checks it against that grammar and then strips the grouping.
 */
#include "NumberSyntax.h"

#include "Icu.h"

#include <unicode/decimfmt.h>

namespace Keel {

namespace {

constexpr char32_t minusSign = 0x2212;
constexpr char32_t typographicApostrophe = 0x2019;

/// As it would be typed: with the keyboard's digits and signs, and without marks of writing direction.
QString asTyped(const QString& text)
{
    QString result;
    for (const char32_t character : text.toUcs4()) {
        if (QChar::isDigit(character))
            result += QChar('0' + QChar::digitValue(character));
        else if (QChar::isSpace(character))
            result += ' ';
        else if (character == minusSign)
            result += '-';
        else if (character == typographicApostrophe)
            result += '\'';
        else if (QChar::category(character) != QChar::Other_Format)
            result += QChar::fromUcs4(character);
    }
    return result;
}

} // namespace

NumberSyntax::NumberSyntax(const QString& locale)
{
    using Symbols = icu::DecimalFormatSymbols;
    UErrorCode status = U_ZERO_ERROR;
    const Symbols symbols(toLocale(locale), status);
    // The symbols pass through asTyped() like the text, so a no-break space that groups digits
    // matches an ordinary typed one.
    _decimalSeparator = asTyped(toQString(symbols.getSymbol(Symbols::kDecimalSeparatorSymbol)));
    _groupingSeparator = asTyped(toQString(symbols.getSymbol(Symbols::kGroupingSeparatorSymbol)));
    _exponentSymbol = asTyped(toQString(symbols.getSymbol(Symbols::kExponentialSymbol)));

    const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(toLocale(locale), status));
    const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format.get());
    const int lastGroup = decimal && decimal->getGroupingSize() > 0 ? decimal->getGroupingSize() : 3;
    const int group =
        decimal && decimal->getSecondaryGroupingSize() > 0 ? decimal->getSecondaryGroupingSize() : lastGroup;
    // With groups of 3 this takes 1,234 and 12,345,678 but not 12,34; with a secondary size of 2
    // it takes 12,34,567.
    const QString grouped = QString(R"([1-9]\d{0,%1}(?:,\d{%2})*,\d{%3})").arg(group - 1).arg(group).arg(lastGroup);
    // The lookahead demands a digit at the start or right after the point: ".5" and "5." match, a
    // lone "." does not.
    _grammar.setPattern(QRegularExpression::anchoredPattern(R"([-+]?(?:∞|(?=\.?\d)(?:)" + grouped
                                                            + R"(|\d*)(?:\.\d*)?(?:[eE][-+]?\d+)?))"));
}

QString NumberSyntax::translated(const QString& text) const
{
    QString result = asTyped(text).trimmed().replace(_exponentSymbol, "e");
    // Where the point groups and the comma is decimal, "1.234,5" becomes "1,234.5". A point or
    // comma with no role in the locale empties the result, which the grammar then refuses.
    for (QChar& character : result) {
        if (character == _decimalSeparator)
            character = '.';
        else if (character == _groupingSeparator)
            character = ',';
        else if (character == '.' || character == ',')
            return {};
    }
    return result;
}

std::optional<std::string> NumberSyntax::plainForm(const QString& text, Grouping grouping) const
{
    QString number = translated(text);
    if (!_grammar.match(number).hasMatch() || (grouping == Grouping::Refused && number.contains(',')))
        return std::nullopt;
    // std::from_chars() takes neither commas nor a leading plus sign, and reads infinity as "inf".
    return number.remove(',').remove('+').replace("∞", "inf").toStdString();
}

} // namespace Keel
