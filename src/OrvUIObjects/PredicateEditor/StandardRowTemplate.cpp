/*
 * Builds predicate editor rows that compare attributes with a typed value. The static factory
 * groups key paths by attribute type and makes one template for each type that has operators,
 * handing the collected expressions and operators to the base class. Each template owns a value
 * field configured for its type, which is read anew whenever the right side of the comparison is
 * asked for.
 */
#include "StandardRowTemplate.h"

#include <Persistence/model/NSEntityDescription.h>

namespace OrvUIObjects {

using Persistence::NSComparisonPredicate;

namespace {

using OrvKit::AttributeType;
using OrvUIControls::TextInputValueControl;

// An empty list means that the type cannot be compared here; templatesWithAttributeKeyPaths then
// makes no template for it.
std::vector<NSComparisonPredicate::Operator> operatorsFor(AttributeType type)
{
    using enum NSComparisonPredicate::Operator;
    switch (type) {
    case AttributeType::String:
        return {Contains, BeginsWith, EndsWith, EqualTo, NotEqualTo};
    case AttributeType::Integer:
    case AttributeType::Double:
    case AttributeType::Date:
        return {EqualTo, NotEqualTo, LessThan, LessThanOrEqualTo, GreaterThan, GreaterThanOrEqualTo};
    default:
        return {};
    }
}

std::unique_ptr<TextInputValueControl> makeValueField(AttributeType type)
{
    using Configuration = TextInputValueControl::Configuration;
    constexpr int fractionDigits = 15;
    auto configuration = Configuration::forType(type, fractionDigits, Configuration::DateStyle::Medium,
                                                Configuration::DateStyle::Medium, Configuration::Editing::Allowed);
    configuration.style = Loom::TextField::Style::Bordered;
    configuration.requireBeginEditing = false;

    auto field = std::make_unique<TextInputValueControl>();
    field->setAccessibleName("Value");
    field->setConfiguration(configuration);
    // Nobody could guess how to write a date without an example.
    if (type == AttributeType::Date)
        field->setObjectValue(QVariant::fromValue(Keel::Date::fromDateTime(QDate::currentDate().startOfDay())));
    return field;
}

} // namespace

PredicateRowTemplates StandardRowTemplate::templatesWithAttributeKeyPaths(const QStringList& keyPaths,
                                                                          const NSEntityDescription* entity)
{
    // Keeps the order of first appearance, which the map, sorted by type, would lose. With the
    // string name, the integer age and the string title it becomes String, Integer, and the string
    // template gets both name and title.
    std::vector<AttributeType> types;
    std::map<AttributeType, std::vector<ExpressionRef>> expressionsByType;
    for (const auto& keyPath : keyPaths) {
        const auto attribute = entity->attributesByName().find(keyPath);
        if (attribute == entity->attributesByName().end())
            continue;
        const auto type = OrvKit::type(attribute->second);
        // Must come before the subscript below, which creates the entry: after that the type would
        // count as known and never reach the list.
        if (!expressionsByType.contains(type))
            types.push_back(type);
        expressionsByType[type].push_back(NSExpression::forKeyPath(keyPath));
    }

    PredicateRowTemplates templates;
    for (const auto type : types) {
        const Comparisons comparisons{
            expressionsByType[type], NSComparisonPredicate::Modifier::Direct, operatorsFor(type), {}};
        if (!comparisons.operators.empty())
            templates.push_back(std::make_unique<StandardRowTemplate>(comparisons, type));
    }
    return templates;
}

StandardRowTemplate::StandardRowTemplate(Comparisons comparisons, AttributeType type)
    : ComparisonRowTemplate(std::move(comparisons))
    , _type(type)
    , _valueField(makeValueField(type))
{}

std::unique_ptr<PredicateRowTemplate> StandardRowTemplate::copy() const
{
    // Only the comparisons and the type go over; the constructor makes a new field, so what was
    // typed stays behind.
    return std::make_unique<StandardRowTemplate>(comparisons(), _type);
}

ExpressionRef StandardRowTemplate::rightExpression() const
{
    return NSExpression::forConstantValue(Value::fromVariant(_valueField->objectValue()));
}

} // namespace OrvUIObjects
