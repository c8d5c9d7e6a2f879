/*
 * Rebuilds predicates and expressions from their archived form, choosing a reader by class name
 * and descending into the nested parts. The inner readers return null for what they cannot
 * represent, and the two public functions turn that null into an unsupported object with a text.
 * As nested parts are read through the public functions too, one unknown part is replaced where it
 * stands and the predicate around it can still be built.
 */
#include "PredicateArchive.h"

#include <Persistence/predicate/NSComparisonPredicate.h>
#include <Persistence/predicate/NSCompoundPredicate.h>

namespace Persistence {

namespace {

using Operator = NSComparisonPredicate::Operator;
using Modifier = NSComparisonPredicate::Modifier;

// An object that was archived as unsupported gives back its stored text, which thus survives
// another round of archiving. Anything else is described by its class name in angle brackets.
QString unsupportedText(const ArchivedObject& archived)
{
    return archived[unsupportedTextKey].toString().value_or('<' + archived.className() + '>');
}

// The number comes from the file, and the cast accepts numbers that match no operator. Valid are
// the whole range from LessThan to In and two operators tested by themselves.
bool isKnown(Operator type)
{
    return (type >= Operator::LessThan && type <= Operator::In) || type == Operator::Contains
           || type == Operator::Between;
}

PredicateRef readComparison(const ArchivedObject& archived)
{
    const ArchivedObject operation = archived["NSPredicateOperator"];
    auto type = static_cast<Operator>(operation["NSOperatorType"].toInt());
    const auto modifier = static_cast<Modifier>(operation["NSModifier"].toInt());
    // The missing key needs its own test, because the converted number alone does not tell that it
    // was absent.
    if (operation["NSOperatorType"].isNil() || !isKnown(type) || modifier < Modifier::Direct
        || modifier > Modifier::Any)
        return nullptr;
    // A negated equality is held as an operator of its own, so the flag is folded into the type.
    if (type == Operator::EqualTo && operation["NSNegate"].toBool())
        type = Operator::NotEqualTo;

    // Either key may carry the bits, and they are joined. NSOptions 1 with NSFlags 2 gives 3,
    // which ignores both case and diacritics.
    const int options = operation["NSOptions"].toInt() | operation["NSFlags"].toInt();
    return NSComparisonPredicate::make(
        unarchiveExpression(archived["NSLeftExpression"]), type, unarchiveExpression(archived["NSRightExpression"]),
        modifier, {.caseInsensitive = (options & 1) != 0, .diacriticInsensitive = (options & 2) != 0});
}

PredicateRef readCompound(const ArchivedObject& archived)
{
    std::vector<PredicateRef> subpredicates;
    // Adds no null: a subpredicate that is not understood joins the list as an unsupported one.
    for (const ArchivedObject& subpredicate : archived["NSSubpredicates"].elements())
        subpredicates.push_back(unarchivePredicate(subpredicate));

    switch (static_cast<NSCompoundPredicate::Type>(archived["NSCompoundPredicateType"].toInt())) {
    case NSCompoundPredicate::Type::Not:
        // A negation takes exactly one operand. With none or several, the whole compound becomes
        // unsupported, as it does for a type number that matches no case.
        return subpredicates.size() == 1 ? NSCompoundPredicate::notPredicate(subpredicates.front()) : nullptr;
    case NSCompoundPredicate::Type::And:
        return NSCompoundPredicate::andPredicate(std::move(subpredicates));
    case NSCompoundPredicate::Type::Or:
        return NSCompoundPredicate::orPredicate(std::move(subpredicates));
    }
    return nullptr;
}

std::vector<ExpressionRef> readExpressions(const ArchivedObject& list)
{
    std::vector<ExpressionRef> expressions;
    for (const ArchivedObject& element : list.elements())
        expressions.push_back(unarchiveExpression(element));
    return expressions;
}

ExpressionRef readConstant(const ArchivedObject& archived)
{
    const ArchivedObject constant = archived["NSConstantValue"];
    // Plain values are taken first; the array branch is reached only when toValue() has no result.
    if (std::optional<Value> value = constant.toValue())
        return NSExpression::forConstantValue(std::move(*value));
    // The operand of IN or BETWEEN may be a constant array whose elements are expressions.
    return constant.isKindOf("NSArray") ? NSExpression::forAggregate(readExpressions(constant)) : nullptr;
}

ExpressionRef readKeyPath(const ArchivedObject& archived)
{
    const std::vector<ArchivedObject> arguments = archived["NSArguments"].elements();
    // The path is held by the one argument of the archived call; with another number of arguments,
    // or without a path in it, the expression is unsupported.
    const std::optional<QString> path = arguments.size() == 1 ? arguments[0]["NSKeyPath"].toString() : std::nullopt;
    if (!path)
        return nullptr;
    // Can be used without a null test, as unarchiveExpression() puts an unsupported expression in
    // place of null.
    const ExpressionRef operand = unarchiveExpression(archived["NSOperand"]);
    switch (operand->expressionType()) {
    case NSExpression::Type::EvaluatedObject:
        return NSExpression::forKeyPath(*path);
    case NSExpression::Type::KeyPath:
        // Nested steps are joined into one path. An operand with the path "department" and the
        // argument "name" give "department.name", applied to whatever the inner path was applied
        // to.
        return NSExpression::forKeyPath(operand->keyPath() + '.' + *path, operand->operand());
    default:
        return NSExpression::forKeyPath(*path, operand);
    }
}

ExpressionRef readFunction(const ArchivedObject& archived)
{
    // With any other operand than a class, it is a call of one of the application's own methods.
    const std::optional<QString> name = archived["NSSelectorName"].toString();
    // Null here makes the whole call unsupported, also when just the name is missing.
    if (!name || archived["NSOperand"]["NSConstantValueClassName"].isNil())
        return nullptr;
    return NSExpression::forFunction(*name, readExpressions(archived["NSArguments"]));
}

// Compares exact class names, so a subclass of a known class also ends in null. A variable without
// a name is kept, with an empty one.
ExpressionRef readExpression(const ArchivedObject& archived)
{
    const QString className = archived.className();
    if (className == u"NSConstantValueExpression")
        return readConstant(archived);
    if (className == u"NSSelfExpression")
        return NSExpression::forEvaluatedObject();
    if (className == u"NSVariableExpression")
        return NSExpression::forVariable(archived["NSVariable"].toString().value_or(QString()));
    if (className == u"NSKeyPathExpression")
        return readKeyPath(archived);
    if (className == u"NSFunctionExpression")
        return readFunction(archived);
    if (className == u"NSAggregateExpression")
        return NSExpression::forAggregate(readExpressions(archived["NSCollection"]));
    return nullptr;
}

PredicateRef readPredicate(const ArchivedObject& archived)
{
    const QString className = archived.className();
    if (className == u"NSComparisonPredicate")
        return readComparison(archived);
    if (className == u"NSCompoundPredicate")
        return readCompound(archived);
    if (className == u"NSTruePredicate")
        return NSPredicate::truePredicate();
    if (className == u"NSFalsePredicate")
        return NSPredicate::falsePredicate();
    return nullptr;
}

} // namespace

// The place where null ends: readers call this for nested predicates and may store the result
// unchecked.
PredicateRef unarchivePredicate(const ArchivedObject& archived)
{
    const PredicateRef predicate = readPredicate(archived);
    return predicate ? predicate : NSPredicate::unsupported(unsupportedText(archived));
}

ExpressionRef unarchiveExpression(const ArchivedObject& archived)
{
    const ExpressionRef expression = readExpression(archived);
    return expression ? expression : NSExpression::unsupported(unsupportedText(archived));
}

} // namespace Persistence
