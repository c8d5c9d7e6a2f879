/*
 * Joins the predicates of the nested rows by the type selected in the pop-up, whose items keep the
 * order of _compoundTypes.
 */
#include "CompoundRowTemplate.h"

namespace OrvUIObjects {

using Type = NSCompoundPredicate::Type;

static QString title(Type type)
{
    switch (type) {
    case Type::And:
        return "All";
    case Type::Or:
        return "Any";
    case Type::Not:
        return "None";
    }
    return {};
}

CompoundRowTemplate::CompoundRowTemplate(std::vector<Type> compoundTypes)
    : _compoundTypes(std::move(compoundTypes))
{
    _typeButton->setAccessibleName("Combination");
    for (const auto type : _compoundTypes)
        _typeButton->addItem(title(type));
}

std::unique_ptr<PredicateRowTemplate> CompoundRowTemplate::copy() const
{
    return std::make_unique<CompoundRowTemplate>(_compoundTypes);
}

PredicateRef CompoundRowTemplate::predicate(std::vector<PredicateRef> subpredicates) const
{
    const auto type = _compoundTypes.at(_typeButton->currentIndex());
    // "None" negates an Or, not an And: with one nested row true and another false, Or gives true
    // and so None gives false, while a negated And would give true.
    if (type == Type::Not)
        return NSCompoundPredicate::notPredicate(NSCompoundPredicate::orPredicate(std::move(subpredicates)));
    return std::make_shared<NSCompoundPredicate>(type, std::move(subpredicates));
}

} // namespace OrvUIObjects
