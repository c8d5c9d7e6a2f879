/*
 * Turns a search text into one predicate over an entity's supported attributes. The text is first
 * read as a string and, where possible, as an integer and a Boolean. Each attribute then adds
 * clauses that refer to the reading of its type by variable, and the clauses are joined with OR
 * before the readings are put in.
 */
#include "NSEntityDescription+Properties.h"
#include "NSEntityDescription+Search.h"

#include <Keel/BoolFormatter.h>
#include <Keel/ExceptionError.h>
#include <Keel/NumberFormatter.h>
#include <OrvKit/AttributeType.h>
#include <Persistence/predicate/NSComparisonPredicate.h>
#include <Persistence/predicate/NSCompoundPredicate.h>

namespace OrvUIObjectsCore {

using Persistence::NSComparisonPredicate;
using Persistence::NSCompoundPredicate;

namespace {

using Operator = NSComparisonPredicate::Operator;

// These names link the clauses to the readings and are replaced before the predicate is returned,
// so a caller never has to bind them.
constexpr auto stringVariable = "STRING_SEARCHQUERY";
constexpr auto integerVariable = "INTEGER_SEARCHQUERY";
constexpr auto boolVariable = "BOOL_SEARCHQUERY";

// Nothing when the text is no integer, in which case integer attributes get no equality clause.
std::optional<qint64> integerReading(const QString& text)
{
    Keel::NumberFormatter formatter;
    formatter.setAllowsFloats(false);
    formatter.setLenient(true);
    const auto number = formatter.number(text);
    return number ? std::optional(number->toLongLong()) : std::nullopt;
}

std::optional<bool> boolReading(const QString& text)
{
    Keel::BoolFormatter formatter;
    // Words for nil are left to isNilWord(), so that they do not pass for a Boolean reading.
    formatter.setAllowsNil(false);
    try {
        return formatter.parse(text);
    } catch (const Keel::ExceptionError&) {
        // For a search, text that is no Boolean is the ordinary case and not an error.
        return std::nullopt;
    }
}

/// The text under each type that it can be read as.
Value::Dictionary readings(const QString& text)
{
    Value::Dictionary variables{{stringVariable, text}};
    if (const auto integer = integerReading(text))
        variables[integerVariable] = *integer;
    if (const auto boolean = boolReading(text))
        variables[boolVariable] = *boolean;
    return variables;
}

// The whole text must be the word: NULL counts, but nil with a space after it does not.
bool isNilWord(const QString& text)
{
    return text.compare("nil", Qt::CaseInsensitive) == 0 || text.compare("null", Qt::CaseInsensitive) == 0;
}

} // namespace

// For the text 12, with an integer age and a string name, the result is age == 12 OR name contains
// 12.
PredicateRef searchPredicate(const NSEntityDescription* entity, const QString& text)
{
    const Value::Dictionary variables = readings(text);
    std::vector<PredicateRef> clauses;
    for (const auto* attribute : supportedAttributes(entity)) {
        const auto key = NSExpression::forKeyPath(attribute->name());
        const auto type = OrvKit::type(attribute);
        if (type == OrvKit::AttributeType::String) {
            clauses.push_back(NSComparisonPredicate::make(
                key, Operator::Contains, NSExpression::forVariable(stringVariable),
                NSComparisonPredicate::Modifier::Direct, {.caseInsensitive = true, .diacriticInsensitive = true}));
        } else if (type == OrvKit::AttributeType::Integer || type == OrvKit::AttributeType::Boolean) {
            const QString variable = type == OrvKit::AttributeType::Integer ? integerVariable : boolVariable;
            // A clause without its reading would keep an unbound variable after the substitution
            // below.
            if (variables.contains(variable))
                clauses.push_back(
                    NSComparisonPredicate::make(key, Operator::EqualTo, NSExpression::forVariable(variable)));
        } else {
            // Skips the nil clause as well, so attributes of other types, such as dates, never
            // take part.
            continue;
        }
        // Comes on top of the clauses above: nil finds strings that contain those letters as well
        // as attributes without a value.
        if (isNilWord(text))
            clauses.push_back(NSComparisonPredicate::make(key, Operator::EqualTo, NSExpression::forConstantValue({})));
    }
    return NSCompoundPredicate::orPredicate(std::move(clauses))->withSubstitutionVariables(variables);
}

} // namespace OrvUIObjectsCore
