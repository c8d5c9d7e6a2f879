/*
 * Tells, without evaluating anything, whether a predicate could look at a given key or at the
 * object itself. The overloads for predicates descend through compounds to comparisons and pass
 * both sides to the overloads for expressions, which follow operands and arguments. In doubt the
 * answer is yes: unsupported expressions and unknown kinds of predicate count as reading
 * everything.
 */
#include "NSComparisonPredicate.h"
#include "NSCompoundPredicate.h"
#include "NSExpression.h"
#include "NSPredicate+Keys.h"

namespace Persistence {

namespace {

bool mayReadKey(const ExpressionRef& expression, const QString& key)
{
    // A missing expression reads nothing. This also ends the recursion at a key path without an
    // operand.
    if (!expression)
        return false;
    const auto reads = [&](const ExpressionRef& part) { return mayReadKey(part, key); };
    switch (expression->expressionType()) {
    case NSExpression::Type::ConstantValue:
    case NSExpression::Type::EvaluatedObject:
    case NSExpression::Type::Variable:
        return false;
    case NSExpression::Type::KeyPath:
        // Keys are compared whole: address.city reads address and city, but not cit.
        return expression->keyPath().split('.').contains(key) || reads(expression->operand());
    case NSExpression::Type::Function:
    case NSExpression::Type::Aggregate:
        return std::ranges::any_of(expression->arguments(), reads);
    case NSExpression::Type::Unsupported:
        return true;
    }
    return true;
}

// True where the object itself takes part, as in SELF == $x, and not just values found under its
// keys.
bool mayReadSelf(const ExpressionRef& expression)
{
    if (!expression)
        return false;
    switch (expression->expressionType()) {
    case NSExpression::Type::ConstantValue:
    case NSExpression::Type::Variable:
        return false;
    case NSExpression::Type::EvaluatedObject:
    case NSExpression::Type::Unsupported:
        return true;
    case NSExpression::Type::KeyPath:
        // Keys read from SELF look at its values only.
        return expression->operand() && expression->operand()->expressionType() != NSExpression::Type::EvaluatedObject
               && mayReadSelf(expression->operand());
    case NSExpression::Type::Function:
    case NSExpression::Type::Aggregate:
        return std::ranges::any_of(expression->arguments(),
                                   [](const ExpressionRef& part) { return mayReadSelf(part); });
    }
    return true;
}

} // namespace

bool mayReadSelf(const NSPredicate& predicate)
{
    // This asks whether there is a fixed answer, not what it is, so FALSEPREDICATE reads nothing
    // either.
    if (predicate.constantValue())
        return false;
    if (const auto* comparison = dynamic_cast<const NSComparisonPredicate*>(&predicate))
        return mayReadSelf(comparison->leftExpression()) || mayReadSelf(comparison->rightExpression());
    if (const auto* compound = dynamic_cast<const NSCompoundPredicate*>(&predicate)) {
        return std::ranges::any_of(compound->subpredicates(),
                                   [](const PredicateRef& part) { return mayReadSelf(*part); });
    }
    return true;
}

bool mayReadKey(const NSPredicate& predicate, const QString& key)
{
    if (predicate.constantValue())
        return false;
    if (const auto* comparison = dynamic_cast<const NSComparisonPredicate*>(&predicate))
        return mayReadKey(comparison->leftExpression(), key) || mayReadKey(comparison->rightExpression(), key);
    if (const auto* compound = dynamic_cast<const NSCompoundPredicate*>(&predicate)) {
        return std::ranges::any_of(compound->subpredicates(),
                                   [&](const PredicateRef& part) { return mayReadKey(*part, key); });
    }
    // An unsupported predicate ends up here, having no constant value and being neither a
    // comparison nor a compound.
    return true;
}

} // namespace Persistence
