/*
 * Fits values to the type of an attribute and words the errors for those that do not fit or that
 * break a validation rule. convertedFor() changes only the representation and never refuses, so
 * what it leaves alone is for misfitOf() to judge: first the kind of value, then its range.
 * violationOf() words its error from the rule's warning and the limit in its predicate.
 */
#include "AttributeValues.h"

#include <Persistence/predicate/NSComparisonPredicate.h>

#include <cmath>

namespace Persistence {

namespace {

using enum NSAttributeType;

bool isInteger(NSAttributeType type)
{
    return type == Integer16 || type == Integer32 || type == Integer64;
}

bool isReal(NSAttributeType type)
{
    return type == Double || type == Float || type == Decimal;
}

// Demands the exact payload type, so an integer does not pass for a Double attribute until
// convertedFor() has changed it. Nil gives false. NaN passes only for Decimal, and an empty URL
// passes though QUrl calls it invalid.
bool hasOwnType(const Value& value, NSAttributeType type)
{
    if (const auto* text = value.getIf<QString>())
        return type == String && text->isValidUtf16();
    if (const auto* number = value.getIf<double>())
        return isReal(type) && (type == Decimal || !std::isnan(*number));
    if (const auto* date = value.getIf<Keel::Date>())
        return type == Date && !std::isnan(date->timeIntervalSinceReferenceDate);
    if (const auto* url = value.getIf<QUrl>())
        return type == URI && (url->isValid() || url->isEmpty());
    return (value.getIf<qint64>() && isInteger(type)) || (value.getIf<bool>() && type == Boolean)
           || (value.getIf<QUuid>() && type == UUID)
           || (value.getIf<QByteArray>() && (type == BinaryData || type == Transformable));
}

template <typename Number>
std::optional<NSError> rangeError(const NSAttributeDescription* attribute, double number, const QString& typeName)
{
    // Infinity is let through; for float it would otherwise count as above the largest finite
    // value.
    if (std::isinf(number))
        return std::nullopt;
    if (number > std::numeric_limits<Number>::max())
        return propertyError(NSValidationNumberTooLargeError, attribute, "is too large for " + typeName);
    // This is lowest() and not min(), which for float is the smallest positive normal number and
    // would turn away 0 and -1.
    if (number < std::numeric_limits<Number>::lowest())
        return propertyError(NSValidationNumberTooSmallError, attribute, "is too small for " + typeName);
    return std::nullopt;
}

/// What a rule compares with, as a user reads it.
std::optional<QString> limitOf(const ValidationRule& rule, int code)
{
    const auto* comparison = dynamic_cast<const NSComparisonPredicate*>(rule.predicate.get());
    if (!comparison || comparison->rightExpression()->expressionType() != NSExpression::Type::ConstantValue)
        return std::nullopt;

    const Value& limit = comparison->rightExpression()->constantValue();
    if (const auto* text = limit.getIf<QString>())
        return *text;
    // For the two date codes, a numeric limit is shown as a date and time. Otherwise a whole
    // number such as 10.0 reads as 10.
    const auto number = limit.toDouble();
    if (number && (code == NSValidationDateTooLateError || code == NSValidationDateTooSoonError))
        return Keel::Date{*number}.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    return limit.toInteger() ? QString::number(*limit.toInteger()) : limit.description();
}

} // namespace

Value convertedFor(const NSAttributeDescription* attribute, const Value& value)
{
    const NSAttributeType type = attribute->attributeType();
    const auto integer = value.toInteger();
    // The range is not checked here: 70000 for an Integer16 becomes the integer 70000, which
    // misfitOf() then finds too large. 3.5 is no integer and stays a double, which is the wrong
    // kind.
    if (isInteger(type) && integer)
        return *integer;
    if (type == Boolean && integer && (*integer == 0 || *integer == 1))
        return *integer == 1;
    // Comparing back catches rounding: 9007199254740993 would become 9007199254740992 as a double,
    // so it stays an integer.
    if (const auto real = value.toDouble(); isReal(type) && real && Value(*real) == value)
        return *real;
    return value;
}

std::optional<NSError> misfitOf(const NSAttributeDescription* attribute, const Value& value)
{
    if (!hasOwnType(value, attribute->attributeType()))
        return propertyError(NSManagedObjectValidationError, attribute, "cannot hold this kind of value");

    const double number = value.toDouble().value_or(0);
    switch (attribute->attributeType()) {
    case Integer16:
        return rangeError<qint16>(attribute, number, "a 16-bit integer");
    case Integer32:
        return rangeError<qint32>(attribute, number, "a 32-bit integer");
    case Float:
        return rangeError<float>(attribute, number, "a float");
    default:
        return std::nullopt;
    }
}

NSError violationOf(const ValidationRule& rule, const NSPropertyDescription* property)
{
    static const std::map<int, QString> complaints{
        {NSValidationNumberTooLargeError, "must be at most %1"},
        {NSValidationNumberTooSmallError, "must be at least %1"},
        {NSValidationDateTooLateError, "must not be later than %1"},
        {NSValidationDateTooSoonError, "must not be earlier than %1"},
        {NSValidationStringTooLongError, "is too long: its length must be at most %1"},
        {NSValidationStringTooShortError, "is too short: its length must be at least %1"},
        {NSValidationStringPatternMatchingError, "must match the pattern “%1”"},
    };

    const int* warning = std::get_if<int>(&rule.warning);
    const int code = warning ? *warning : NSManagedObjectValidationError;
    const auto complaint = complaints.find(code);
    const auto limit = limitOf(rule, code);
    // A numeric warning selects a complaint, such as “must be at most 10”; without a known code or
    // a readable limit the predicate's own format is quoted. A text warning is the whole message.
    NSError error = warning ? propertyError(code, property,
                                            complaint != complaints.end() && limit
                                                ? complaint->second.arg(*limit)
                                                : "must satisfy " + rule.predicate->predicateFormat())
                            : NSError(code, std::get<QString>(rule.warning));
    error.validationKey = property->name();
    error.validationPredicate = rule.predicate;
    return error;
}

NSError propertyError(int code, const NSPropertyDescription* property, const QString& complaint)
{
    // One arg() call fills both places at once, so a “%2” inside the name is not replaced by the
    // complaint.
    NSError error(code, QString("“%1” %2.").arg(property->name(), complaint));
    error.validationKey = property->name();
    return error;
}

} // namespace Persistence
