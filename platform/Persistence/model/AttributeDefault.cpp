/*
 * Turns loosely typed defaults into values of a declared type, with nil for what does not fit.
 * Numbers, Booleans and dates are read through looseNumber, which takes texts as well as values.
 * The other types want a value that already has the right type, except that a UUID or a URI may
 * also be parsed from text.
 */
#include "AttributeDefault.h"

#include <cmath>
#include <utility>

namespace Persistence {

namespace {

template <typename Payload>
Value ifHolding(const Value& value)
{
    return value.getIf<Payload>() ? value : Value();
}

template <typename Integer>
Value integerDefault(const Value& loose)
{
    // The range is tested, but the value stays a qint64: 40000 becomes nil for a qint16 and stays
    // 40000 for a qint32.
    const std::optional<qint64> number = looseNumber(loose).toInteger();
    return number && std::in_range<Integer>(*number) ? Value(*number) : Value();
}

Value booleanDefault(const Value& loose)
{
    // The words count in any case. Another text may still be a number, so "2" is true, while
    // "maybe" ends as nil.
    if (const auto* text = loose.getIf<QString>()) {
        const QString word = text->toUpper();
        if (word == u"YES" || word == u"TRUE")
            return true;
        if (word == u"NO" || word == u"FALSE")
            return false;
    }
    const std::optional<double> number = looseNumber(loose).toDouble();
    return number ? Value(*number != 0) : Value();
}

} // namespace

Value looseNumber(const Value& loose)
{
    if (const auto* text = loose.getIf<QString>()) {
        bool isValid = false;
        // Integers are tried first because a double holds only 53 bits exactly: 9007199254740993
        // would come back as another number.
        if (const qint64 integer = text->toLongLong(&isValid); isValid)
            return integer;
        const double real = text->toDouble(&isValid);
        // The second pass makes the integer 0 of "0.0", and nil of a text that parses as NaN.
        return isValid ? looseNumber(real) : Value();
    }
    if (const std::optional<qint64> integer = loose.toInteger())
        return *integer;
    const std::optional<double> real = loose.toDouble();
    return real && !std::isnan(*real) ? Value(*real) : Value();
}

Value defaultValueOfType(NSAttributeType type, const Value& loose)
{
    const auto* text = loose.getIf<QString>();
    const std::optional<double> real = looseNumber(loose).toDouble();
    switch (type) {
    case NSAttributeType::Integer16:
        return integerDefault<qint16>(loose);
    case NSAttributeType::Integer32:
        return integerDefault<qint32>(loose);
    case NSAttributeType::Integer64:
        return integerDefault<qint64>(loose);
    case NSAttributeType::Decimal:
    case NSAttributeType::Double:
    case NSAttributeType::Float:
        return real ? Value(*real) : Value();
    case NSAttributeType::Boolean:
        return booleanDefault(loose);
    case NSAttributeType::String:
        return ifHolding<QString>(loose);
    case NSAttributeType::Date:
        // A number, or a text that reads as one, is taken as the date's interval; a value that
        // gives no number must already be a date.
        return real ? Value(Keel::Date{*real}) : ifHolding<Keel::Date>(loose);
    case NSAttributeType::BinaryData:
        return ifHolding<QByteArray>(loose);
    case NSAttributeType::UUID:
        // QUuid answers a malformed text with the UUID of all zeros, which is also a common default.
        if (text && (!QUuid(*text).isNull() || *text == QUuid().toString(QUuid::WithoutBraces)))
            return QUuid(*text);
        return ifHolding<QUuid>(loose);
    case NSAttributeType::URI:
        return text && QUrl(*text).isValid() ? Value(QUrl(*text)) : ifHolding<QUrl>(loose);
    default:
        return {};
    }
}

} // namespace Persistence
