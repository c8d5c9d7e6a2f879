/*
 * Fills the two pop-ups that open a comparison row and turns their selection into a predicate.
 * Their items follow the order of the vectors in _comparisons, so an index in a pop-up is also an
 * index in its vector. The subclass contributes the value view and the right expression.
 */
#include "ComparisonRowTemplate.h"

namespace OrvUIObjects {

static QString title(NSComparisonPredicate::Operator type)
{
    using enum NSComparisonPredicate::Operator;
    static const std::map<NSComparisonPredicate::Operator, QString> titles{
        {LessThan, "is less than"},
        {LessThanOrEqualTo, "is at most"},
        {GreaterThan, "is greater than"},
        {GreaterThanOrEqualTo, "is at least"},
        {EqualTo, "is"},
        {NotEqualTo, "is not"},
        {Matches, "matches"},
        {Like, "is like"},
        {BeginsWith, "begins with"},
        {EndsWith, "ends with"},
        {In, "is in"},
        {Contains, "contains"},
        {Between, "is between"},
    };
    // Throws for an operator without an entry above, so a new operator needs a title before a
    // template can offer it.
    return titles.at(type);
}

ComparisonRowTemplate::ComparisonRowTemplate(Comparisons comparisons)
    : _comparisons(std::move(comparisons))
{
    _leftButton->setAccessibleName("Attribute");
    for (const auto& expression : _comparisons.leftExpressions)
        _leftButton->addItem(expression->keyPath());
    _operatorButton->setAccessibleName("Operator");
    for (const auto type : _comparisons.operators)
        _operatorButton->addItem(title(type));
}

std::vector<QWidget*> ComparisonRowTemplate::templateViews() const
{
    return {_leftButton.get(), _operatorButton.get(), valueView()};
}

PredicateRef ComparisonRowTemplate::predicate(std::vector<PredicateRef>) const
{
    // The subpredicates are ignored, as nothing nests in a comparison. An empty pop-up has the
    // index -1, and at() throws.
    return NSComparisonPredicate::make(_comparisons.leftExpressions.at(_leftButton->currentIndex()),
                                       _comparisons.operators.at(_operatorButton->currentIndex()), rightExpression(),
                                       _comparisons.modifier, _comparisons.options);
}

} // namespace OrvUIObjects
