/*
 * Turns a tree of predicates and expressions into objects of a keyed archive. archivePredicate
 * takes a predicate apart and hands both sides of a comparison to archiveExpression, and each of
 * the two recurses into its children before it adds the object that refers to them. What passes
 * upwards is the Uid of the object just added, which the parent stores under the proper key. The
 * archiver is the state that all steps share. A node without a form of its own is kept as text in
 * an object of an Orv class, so one such node does not stop the rest from being written.
 */
#include "PredicateArchive.h"

#include <Persistence/predicate/NSComparisonPredicate.h>
#include <Persistence/predicate/NSCompoundPredicate.h>

namespace Persistence {

namespace {

using Operator = NSComparisonPredicate::Operator;
using Uid = PropertyList::Uid;

/// The numbers by which archives tell the kinds of expression apart.
enum class ArchivedType {
    // These values go into the archive as NSExpressionType, so they are part of the format: the
    // gaps must stay and no entry may be renumbered.
    Constant = 0,
    Self = 1,
    Variable = 2,
    KeyPath = 3,
    Function = 4,
    // Written by addKeyPath alone, for the argument that carries the text of a key path.
    KeyPathSpecifier = 10,
    Aggregate = 14
};

// Callers name the classes below NSExpression, nearest first, and the base is appended here. As
// emplace leaves an existing entry alone, keys must not hold NSExpressionType already.
Uid addExpression(KeyedArchiver& archiver, const QStringList& classes, ArchivedType type, PropertyList::Dictionary keys)
{
    keys.emplace("NSExpressionType", static_cast<int>(type));
    return archiver.addObject(classes + QStringList{"NSExpression"}, std::move(keys));
}

// Keeps the order and the positions: a null element becomes Uid 0 instead of being left out. No
// expressions at all still give an array object, an empty one.
Uid addExpressions(KeyedArchiver& archiver, const std::vector<ExpressionRef>& expressions)
{
    PropertyList::Array elements;
    for (const ExpressionRef& expression : expressions)
        elements.emplace_back(archiveExpression(archiver, expression));
    return archiver.addArray(std::move(elements));
}

// A key path is archived as a call on its operand, with the specifier as the one argument. For
// example, "owner.name" without an operand gets type 3, the evaluated object as operand and the
// selector valueForKeyPath:, while "name" on a variable gets type 4, the variable as operand and
// valueForKey:.
Uid addKeyPath(KeyedArchiver& archiver, const NSExpression& expression)
{
    const ExpressionRef& operand = expression.operand();
    const Uid specifier = addExpression(archiver, {"NSKeyPathSpecifierExpression"}, ArchivedType::KeyPathSpecifier,
                                        {{"NSKeyPath", archiver.addString(expression.keyPath())}});
    return addExpression(
        archiver, {"NSKeyPathExpression", "NSFunctionExpression"},
        operand ? ArchivedType::Function : ArchivedType::KeyPath,
        {{"NSOperand", archiveExpression(archiver, operand ? operand : NSExpression::forEvaluatedObject())},
         {"NSSelectorName",
          archiver.addString(expression.keyPath().contains('.') ? "valueForKeyPath:" : "valueForKey:")},
         {"NSArguments", archiver.addArray({specifier})}});
}

// The receiver is a constant expression that holds a class name in place of a value. The
// function's name serves as the selector without any change.
Uid addFunction(KeyedArchiver& archiver, const NSExpression& expression)
{
    const Uid receiver = addExpression(archiver, {"NSConstantValueExpression"}, ArchivedType::Constant,
                                       {{"NSConstantValueClassName", archiver.addString("_NSPredicateUtilities")}});
    return addExpression(archiver, {"NSFunctionExpression"}, ArchivedType::Function,
                         {{"NSOperand", receiver},
                          {"NSSelectorName", archiver.addString(expression.function())},
                          {"NSArguments", addExpressions(archiver, expression.arguments())}});
}

Uid addOperator(KeyedArchiver& archiver, const NSComparisonPredicate& comparison)
{
    const Operator type = comparison.predicateOperatorType();
    // Bit 1 stands for case and bit 2 for diacritics: both together give 1 | 2 = 3, diacritics
    // alone 2, neither 0.
    const int options =
        (comparison.options().caseInsensitive ? 1 : 0) | (comparison.options().diacriticInsensitive ? 2 : 0);
    // Adds the two entries that all operator classes share. The caller passes just the ones that
    // differ.
    const auto add = [&](const char* className, PropertyList::Dictionary keys) {
        keys.emplace("NSOperatorType", static_cast<int>(type));
        keys.emplace("NSModifier", static_cast<int>(comparison.comparisonPredicateModifier()));
        return archiver.addObject({className, "NSPredicateOperator"}, std::move(keys));
    };

    // The option bits are called NSOptions for the equality and comparison classes but NSFlags for
    // the others, so a new case has to pick the right key.
    switch (type) {
    case Operator::EqualTo:
    case Operator::NotEqualTo:
        return add("NSEqualityPredicateOperator", {{"NSOptions", options}, {"NSNegate", type == Operator::NotEqualTo}});
    case Operator::Matches:
        return add("NSMatchingPredicateOperator", {{"NSFlags", options}});
    case Operator::Like:
        return add("NSLikePredicateOperator", {{"NSFlags", options}});
    // Both share a class, as do In and Contains below, and are told apart by NSOperatorType alone.
    case Operator::BeginsWith:
    case Operator::EndsWith:
        return add("NSSubstringPredicateOperator", {{"NSFlags", options}});
    case Operator::In:
    case Operator::Contains:
        return add("NSInPredicateOperator", {{"NSFlags", options}});
    case Operator::Between:
        return add("NSBetweenPredicateOperator", {{"NSFlags", options}});
    // Ordering operators such as GreaterThanOrEqualTo end here. Their number is written twice, as
    // NSVariant and as NSOperatorType.
    default:
        return add("NSComparisonPredicateOperator", {{"NSOptions", options}, {"NSVariant", static_cast<int>(type)}});
    }
}

} // namespace

// Null yields a Uid with index 0, which is nil in an archive, so callers can store the result
// without a check.
Uid archiveExpression(KeyedArchiver& archiver, const ExpressionRef& expression)
{
    if (!expression)
        return {};
    switch (expression->expressionType()) {
    case NSExpression::Type::ConstantValue:
        return addExpression(archiver, {"NSConstantValueExpression"}, ArchivedType::Constant,
                             {{"NSConstantValue", archiver.addValue(expression->constantValue())}});
    case NSExpression::Type::EvaluatedObject:
        return addExpression(archiver, {"NSSelfExpression"}, ArchivedType::Self, {});
    case NSExpression::Type::Variable:
        return addExpression(archiver, {"NSVariableExpression"}, ArchivedType::Variable,
                             {{"NSVariable", archiver.addString(expression->variable())}});
    case NSExpression::Type::KeyPath:
        return addKeyPath(archiver, *expression);
    case NSExpression::Type::Function:
        return addFunction(archiver, *expression);
    case NSExpression::Type::Aggregate:
        return addExpression(archiver, {"NSAggregateExpression"}, ArchivedType::Aggregate,
                             {{"NSCollection", addExpressions(archiver, expression->arguments())}});
    // The switch has no default, so a kind without a case also leaves it and is archived as text
    // below.
    case NSExpression::Type::Unsupported:
        break;
    }
    return archiver.addObject({"OrvUnsupportedExpression", "NSExpression"},
                              {{unsupportedTextKey, archiver.addString(expression->description())}});
}

Uid archivePredicate(KeyedArchiver& archiver, const PredicateRef& predicate)
{
    if (!predicate)
        return {};
    // Asked before the casts, so a predicate with a fixed answer is written as such whatever its
    // class. The condition tests whether there is an answer, not what it is: an answer of false
    // enters the branch and gives NSFalsePredicate.
    if (const std::optional<bool> answer = predicate->constantValue())
        return archiver.addObject({*answer ? "NSTruePredicate" : "NSFalsePredicate", "NSPredicate"}, {});
    if (const auto* comparison = dynamic_cast<const NSComparisonPredicate*>(predicate.get())) {
        // The options and the modifier of the comparison are not stored here but in the operator
        // object, which addOperator makes.
        return archiver.addObject({"NSComparisonPredicate", "NSPredicate"},
                                  {{"NSLeftExpression", archiveExpression(archiver, comparison->leftExpression())},
                                   {"NSRightExpression", archiveExpression(archiver, comparison->rightExpression())},
                                   {"NSPredicateOperator", addOperator(archiver, *comparison)}});
    }
    if (const auto* compound = dynamic_cast<const NSCompoundPredicate*>(predicate.get())) {
        // The subpredicates are archived first and in order, as the array needs their Uids. A
        // compound without any still gets an array, an empty one.
        PropertyList::Array subpredicates;
        for (const PredicateRef& subpredicate : compound->subpredicates())
            subpredicates.emplace_back(archivePredicate(archiver, subpredicate));
        return archiver.addObject({"NSCompoundPredicate", "NSPredicate"},
                                  {{"NSCompoundPredicateType", static_cast<int>(compound->compoundPredicateType())},
                                   {"NSSubpredicates", archiver.addArray(std::move(subpredicates))}});
    }
    return archiver.addObject({"OrvUnsupportedPredicate", "NSPredicate"},
                              {{unsupportedTextKey, archiver.addString(predicate->predicateFormat())}});
}

} // namespace Persistence
