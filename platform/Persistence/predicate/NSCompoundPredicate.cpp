/*
 * Joins predicates with AND, OR or NOT, evaluates them and writes them back as text. Each of these
 * operations passes down to the parts, and the type chosen at construction decides how their
 * results are combined. An empty AND is true and an empty OR is false, both when evaluated and
 * when written.
 */
#include "NSCompoundPredicate.h"

#include <Keel/Fatal.h>

namespace Persistence {

namespace {

/// Whether the predicate is written with AND or OR between its parts.
bool isJunction(const NSPredicate& predicate)
{
    const auto* compound = dynamic_cast<const NSCompoundPredicate*>(&predicate);
    if (!compound || compound->compoundPredicateType() == NSCompoundPredicate::Type::Not)
        return false;
    const auto& parts = compound->subpredicates();
    // A single part is written without its junction, so what counts is what that part is: an AND
    // that holds only a OR b still needs parentheses inside another junction.
    return parts.size() == 1 ? isJunction(*parts.front()) : !parts.empty();
}

} // namespace

NSCompoundPredicate::NSCompoundPredicate(Type type, std::vector<PredicateRef> subpredicates)
    : _type(type)
    , _subpredicates(std::move(subpredicates))
{
    // Reads the member because the parameter has been moved from. evaluate and predicateFormat
    // rely on this check when they take the front of a NOT.
    Keel::precondition(type != Type::Not || _subpredicates.size() == 1, "NOT takes one predicate");
}

PredicateRef NSCompoundPredicate::andPredicate(std::vector<PredicateRef> subpredicates)
{
    return std::make_shared<NSCompoundPredicate>(Type::And, std::move(subpredicates));
}

PredicateRef NSCompoundPredicate::orPredicate(std::vector<PredicateRef> subpredicates)
{
    return std::make_shared<NSCompoundPredicate>(Type::Or, std::move(subpredicates));
}

PredicateRef NSCompoundPredicate::notPredicate(PredicateRef subpredicate)
{
    return std::make_shared<NSCompoundPredicate>(Type::Not, std::vector{std::move(subpredicate)});
}

bool NSCompoundPredicate::evaluate(const Value& object) const
{
    const auto holds = [&](const PredicateRef& predicate) { return predicate->evaluate(object); };
    if (_type == Type::Not)
        return !holds(_subpredicates.front());
    return _type == Type::And ? std::ranges::all_of(_subpredicates, holds) : std::ranges::any_of(_subpredicates, holds);
}

QString NSCompoundPredicate::predicateFormat() const
{
    if (_subpredicates.empty())
        return (_type == Type::And ? truePredicate() : falsePredicate())->predicateFormat();
    if (_type != Type::Not && _subpredicates.size() == 1)
        return _subpredicates.front()->predicateFormat();

    QStringList parts;
    // An AND of a OR b with c gives (a OR b) AND c; a NOT among the parts gets no parentheses.
    for (const PredicateRef& predicate : _subpredicates)
        parts << (isJunction(*predicate) ? '(' + predicate->predicateFormat() + ')' : predicate->predicateFormat());
    return _type == Type::Not ? "NOT " + parts.front() : parts.join(_type == Type::And ? " AND " : " OR ");
}

PredicateRef NSCompoundPredicate::withSubstitutionVariables(const Value::Dictionary& variables) const
{
    std::vector<PredicateRef> substituted;
    for (const PredicateRef& predicate : _subpredicates)
        substituted.push_back(predicate->withSubstitutionVariables(variables));
    // The number of parts is unchanged, so a NOT passes the constructor's check again.
    return std::make_shared<NSCompoundPredicate>(_type, std::move(substituted));
}

} // namespace Persistence
