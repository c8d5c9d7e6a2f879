/*
 * Builds an attribute description from the XML element that declares it. The type is read before
 * the default and the limits, because it decides which XML attributes hold them and how they are
 * understood. A type that is not known, or a limit that is not a number, ends the work with the
 * NSError that refuse throws.
 */
#include "SourceAttribute.h"

#include "AttributeDefault.h"

#include <Persistence/predicate/NSComparisonPredicate.h>
#include <Persistence/values/NSError.h>

#include <QRegularExpression>

namespace Persistence {

namespace {

using Operator = NSComparisonPredicate::Operator;

// An absent type reads as empty text and gives Undefined. Names must match exactly, so "string" is
// refused.
NSAttributeType readType(const SourceElement& element)
{
    using enum NSAttributeType;
    static const std::map<QString, NSAttributeType> types{
        {"", Undefined},
        {"Undefined", Undefined},
        {"Integer 16", Integer16},
        {"Integer 32", Integer32},
        {"Integer 64", Integer64},
        {"Decimal", Decimal},
        {"Double", Double},
        {"Float", Float},
        {"String", String},
        {"Boolean", Boolean},
        {"Date", Date},
        {"Binary", BinaryData},
        {"UUID", UUID},
        {"URI", URI},
        {"Transformable", Transformable},
        {"Composite", Composite},
    };
    const auto found = types.find(element.text("attributeType"));
    // refuse does not return, so the iterator is dereferenced only when it points at an entry.
    if (found == types.end())
        element.refuse("attributeType");
    return found->second;
}

// Understands a few fixed forms: "items.@count" becomes count: over the key path items,
// "lowercase:(name)" becomes that function over name, and "name" alone a key path. Other text,
// such as "a + b" or none at all, is kept as an unsupported expression and raises no error here.
ExpressionRef parseDerivation(const QString& text)
{
    static const QRegularExpression count(R"(^([\w.]+)\.@count$)");
    static const QRegularExpression call(R"(^(\w+:)\(([\w.]+)\)$)");
    static const QRegularExpression keyPath(R"(^[\w.@]+$)");

    if (text == u"now()")
        return NSExpression::forFunction("now", {});
    // Must come before the key path test, whose pattern allows dots and @ and would take
    // "items.@count" for a plain key path.
    if (const auto match = count.match(text); match.hasMatch())
        return NSExpression::forFunction("count:", {NSExpression::forKeyPath(match.captured(1))});
    if (const auto match = call.match(text); match.hasMatch())
        return NSExpression::forFunction(match.captured(1), {NSExpression::forKeyPath(match.captured(2))});
    return keyPath.match(text).hasMatch() ? NSExpression::forKeyPath(text) : NSExpression::unsupported(text);
}

// Each rule pairs a predicate that a valid value fulfils with the error code for a value that does
// not.
std::vector<ValidationRule> readLimits(const SourceElement& element, NSAttributeType type)
{
    std::vector<ValidationRule> rules;
    const auto addRule = [&](const ExpressionRef& subject, Operator comparison, const Value& operand, int code) {
        ValidationRule& rule = rules.emplace_back();
        rule.predicate = NSComparisonPredicate::make(subject, comparison, NSExpression::forConstantValue(operand));
        rule.warning = code;
    };
    // An absent or empty limit adds no rule. A minValueString of "3" on a string attribute becomes
    // the rule length >= 3 with the code for a string that is too short.
    const auto addBound = [&](const char* name, const ExpressionRef& subject, Operator comparison, int code) {
        if (element.text(name).isEmpty())
            return;
        const Value bound = looseNumber(element.text(name));
        if (bound.isNil())
            element.refuse(name);
        addRule(subject, comparison, bound, code);
    };

    const ExpressionRef self = NSExpression::forEvaluatedObject();
    // Relies on the order of the enumerators: whatever lies from Integer16 to Float is compared as
    // a number.
    if (type >= NSAttributeType::Integer16 && type <= NSAttributeType::Float) {
        addBound("minValueString", self, Operator::GreaterThanOrEqualTo, NSValidationNumberTooSmallError);
        addBound("maxValueString", self, Operator::LessThanOrEqualTo, NSValidationNumberTooLargeError);
    } else if (type == NSAttributeType::String) {
        // The same XML attributes that limit the value of a number limit the length of a string.
        const ExpressionRef length = NSExpression::forKeyPath("length");
        addBound("minValueString", length, Operator::GreaterThanOrEqualTo, NSValidationStringTooShortError);
        addBound("maxValueString", length, Operator::LessThanOrEqualTo, NSValidationStringTooLongError);
        if (const QString pattern = element.text("regularExpressionString"); !pattern.isEmpty())
            addRule(self, Operator::Matches, pattern, NSValidationStringPatternMatchingError);
    } else if (type == NSAttributeType::Date) {
        // Dates are compared by their seconds since the reference date, so that the limit can be a
        // plain number.
        const ExpressionRef seconds = NSExpression::forKeyPath("timeIntervalSinceReferenceDate");
        addBound("minDateTimeInterval", seconds, Operator::GreaterThanOrEqualTo, NSValidationDateTooSoonError);
        addBound("maxDateTimeInterval", seconds, Operator::LessThanOrEqualTo, NSValidationDateTooLateError);
    }
    // For the remaining types the list is empty, and limits that the element may state are neither
    // applied nor checked.
    return rules;
}

} // namespace

std::shared_ptr<NSAttributeDescription> attributeFromSource(const SourceElement& element)
{
    auto attribute = std::make_shared<NSAttributeDescription>();
    if (element.flag("derived")) {
        // Replaces the plain description made above, so it has to happen before the setters below:
        // what they had set would be lost with the old object.
        auto derived = std::make_shared<NSDerivedAttributeDescription>();
        derived->setDerivationExpression(parseDerivation(element.text("derivationExpression").trimmed()));
        attribute = derived;
    }

    const NSAttributeType type = readType(element);
    attribute->setAttributeType(type);
    // An absent default leaves the attribute without a call to setDefaultValue, whereas one that
    // is present but empty is still passed on for conversion.
    if (const auto text =
            element.optionalText(type == NSAttributeType::Date ? "defaultDateTimeInterval" : "defaultValueString"))
        attribute->setDefaultValue(defaultValueOfType(type, *text));
    attribute->setValidationRules(readLimits(element, type));
    attribute->setValueTransformerName(element.optionalText("valueTransformerName"));
    attribute->setAllowsExternalBinaryDataStorage(element.flag("allowsExternalBinaryDataStorage"));
    attribute->setPreservesValueInHistoryOnDeletion(element.flag("preserveAfterDeletion"));
    return attribute;
}

} // namespace Persistence
