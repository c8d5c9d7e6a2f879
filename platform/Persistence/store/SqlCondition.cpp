/*
 * Translates predicates into SQL conditions on the row t, with constants bound as numbered
 * parameters, and yields no clause for what it cannot express. add() starts translate(), which
 * recurses through compound predicates and passes comparisons on; translatePath() then follows the
 * keys, nesting a subquery for each relationship it crosses, until it reaches an object, an
 * attribute or a count. All steps share _values, whose positions are the parameter numbers, and
 * _termCount, which bounds the size of the SQL. A refusal at any depth refuses the whole predicate
 * passed to add().
 */
#include "SqlCondition.h"

#include "ColumnCoding.h"
#include "MemberReader.h"
#include "Sql.h"

#include <Persistence/predicate/NSCompoundPredicate.h>
#include <Persistence/predicate/TextMatcher.h>

#include <cmath>

namespace Persistence {

namespace {

using Operator = NSComparisonPredicate::Operator;
using Modifier = NSComparisonPredicate::Modifier;

// SQLite's parser has limits of its own, and these keep well within them.
constexpr int nestingLimit = 6;
// Three relationships in a row nest three subqueries, with the aliases t1 to t3.
constexpr int keyPathLimit = 3;
// Predicates and the elements of lists count together, and add() does not start the count anew. A
// first comparison with a list of 399 elements just fits.
constexpr int termLimit = 400;

QString negated(const QString& clause)
{
    // The parentheses matter, since NOT binds more tightly than AND and OR.
    return "NOT (" + clause + ')';
}

bool isConstant(const NSExpression& expression)
{
    switch (expression.expressionType()) {
    case NSExpression::Type::ConstantValue:
        return true;
    case NSExpression::Type::KeyPath:
        // A key path without an operand starts at the evaluated object, so it is not constant.
        return expression.operand() && isConstant(*expression.operand());
    case NSExpression::Type::Aggregate:
        return std::ranges::all_of(expression.arguments(), [](const auto& element) { return isConstant(*element); });
    default:
        return false;
    }
}

/// The keys that lead from the evaluated object to the expression's value; none for SELF.
std::optional<QStringList> keysOf(const NSExpression& expression)
{
    if (expression.expressionType() == NSExpression::Type::EvaluatedObject)
        return QStringList();
    if (expression.expressionType() != NSExpression::Type::KeyPath)
        return std::nullopt;
    // The operand's keys come first: a path b.c on the operand SELF.a gives a, b, c. An operand
    // that is neither a path nor SELF makes the whole path untranslatable.
    const auto leading = expression.operand() ? keysOf(*expression.operand()) : QStringList();
    return leading ? std::optional(*leading + expression.keyPath().split('.')) : std::nullopt;
}

std::optional<QString> sqlOperator(Operator type)
{
    static const std::map<Operator, QString> operators{
        {Operator::LessThan, "<"},    {Operator::LessThanOrEqualTo, "<="},
        {Operator::GreaterThan, ">"}, {Operator::GreaterThanOrEqualTo, ">="},
        {Operator::EqualTo, "="},     {Operator::NotEqualTo, "<>"},
    };
    const auto found = operators.find(type);
    return found != operators.end() ? std::optional(found->second) : std::nullopt;
}

/// What to bind, if SQLite compares the constant with values of the type as Value does.
std::optional<SqlValue> comparable(const Value& constant, NSAttributeType type)
{
    using enum NSAttributeType;
    // SQLite binds a NaN as NULL, which would make the comparison NULL, so it is refused.
    const auto real = [](double number) { return std::isnan(number) ? std::nullopt : std::optional<SqlValue>(number); };
    const bool isNumeric = type == Integer16 || type == Integer32 || type == Integer64 || type == Boolean
                           || type == Double || type == Float;
    // The integer is preferred, since a double cannot tell apart all integers beyond 2^53.
    if (isNumeric && constant.isNumber())
        return constant.toInteger() ? SqlValue(*constant.toInteger()) : real(*constant.toDouble());
    if (const auto* date = constant.getIf<Keel::Date>(); date && type == Date)
        return real(date->timeIntervalSinceReferenceDate);
    if (const auto* uuid = constant.getIf<QUuid>(); uuid && type == UUID)
        return uuid->toRfc4122();
    if (const auto* text = constant.getIf<QString>(); text && type == String)
        return *text;
    return std::nullopt;
}

} // namespace

bool SqlCondition::Test::holdsForNil() const
{
    // Asks the predicate's own evaluation, with nil on the left, so that the SQL follows its rules
    // for nil instead of repeating them. The modifier is Direct because nil stands here for a
    // single value.
    return NSComparisonPredicate(NSExpression::forConstantValue({}), type, NSExpression::forConstantValue(constant),
                                 Modifier::Direct, options)
        .evaluate({});
}

QString SqlCondition::Subject::column(const QString& name) const
{
    // The fetched row is t, and the related rows t1, t2 and so on, one for each level of subquery;
    // hasRelated() forms the same aliases.
    return (depth == 0 ? "t." : QString("t%1.").arg(depth)) + name;
}

SqlCondition::SqlCondition(const StoreLayout& layout, const NSEntityDescription* entity,
                           HasUnsavedChanges hasUnsavedChanges, SavedKeysIn savedKeysIn)
    : _layout(layout)
    , _entity(entity)
    , _hasUnsavedChanges(std::move(hasUnsavedChanges))
    , _savedKeysIn(std::move(savedKeysIn))
{}

bool SqlCondition::add(const NSPredicate& predicate)
{
    // A translation may bind values before it fails. They are cut off again, or the parameters of
    // the next predicate would be numbered after values that no SQL uses.
    const size_t valueCount = _values.size();
    const Clause clause = translate(predicate, 0);
    if (clause)
        _sql += " AND (" + *clause + ')';
    else
        _values.resize(valueCount);
    return clause.has_value();
}

SqlCondition::Clause SqlCondition::translate(const NSPredicate& predicate, int nesting)
{
    // The outermost predicate has nesting 0, so up to seven levels pass.
    if (++_termCount > termLimit || nesting > nestingLimit)
        return std::nullopt;
    if (const auto constant = predicate.constantValue())
        return *constant ? "1" : "0";
    if (const auto* comparison = dynamic_cast<const NSComparisonPredicate*>(&predicate))
        return translateComparison(*comparison);

    const auto* compound = dynamic_cast<const NSCompoundPredicate*>(&predicate);
    if (!compound)
        return std::nullopt;
    QStringList parts;
    for (const PredicateRef& subpredicate : compound->subpredicates()) {
        const Clause part = translate(*subpredicate, nesting + 1);
        if (!part)
            return std::nullopt;
        // Parts may contain AND or OR at their top level, so each is wrapped before it is joined
        // or negated.
        parts << '(' + *part + ')';
    }
    if (compound->compoundPredicateType() == NSCompoundPredicate::Type::Not)
        return parts.size() == 1 ? Clause("NOT " + parts.front()) : std::nullopt;
    // Without parts, AND is true and OR is false, as joining nothing would leave invalid SQL.
    if (compound->compoundPredicateType() == NSCompoundPredicate::Type::And)
        return parts.isEmpty() ? "1" : parts.join(" AND ");
    return parts.isEmpty() ? "0" : parts.join(" OR ");
}

SqlCondition::Clause SqlCondition::translateComparison(const NSComparisonPredicate& comparison)
{
    const NSExpression* path = comparison.leftExpression().get();
    const NSExpression* constant = comparison.rightExpression().get();
    Test test{comparison.predicateOperatorType(), {}, comparison.options(), comparison.comparisonPredicateModifier()};
    if (test.modifier == Modifier::Direct && isConstant(*path)) {
        // A constant on the left is moved to the right, which keeps the meaning of = and <> only;
        // 5 < x would turn into x < 5. If both sides are constant, keysOf() refuses the swapped
        // path below.
        if (test.type != Operator::EqualTo && test.type != Operator::NotEqualTo)
            return std::nullopt;
        std::swap(path, constant);
    }

    const auto keys = keysOf(*path);
    if (!keys || keys->size() > keyPathLimit || !isConstant(*constant))
        return std::nullopt;
    // A constant reads nothing from the evaluated object, so it can be computed without one.
    test.constant = constant->expressionValue({});
    return translatePath({_entity}, *keys, test);
}

SqlCondition::Clause SqlCondition::translatePath(const Subject& subject, QStringList keys, const Test& test)
{
    const bool isDirect = test.modifier == Modifier::Direct;
    // No keys are left, so the object itself is compared.
    if (keys.isEmpty())
        return isDirect ? translateIdentity(subject, test) : std::nullopt;

    // The caller evaluates the changed objects of the fetched entity, but cannot know which objects lead to one.
    if (subject.depth > 0 && _hasUnsavedChanges(subject.entity))
        return std::nullopt;
    const NSPropertyDescription* property = subject.entity->propertyNamed(keys.takeFirst());
    if (!property || property->isTransient())
        return std::nullopt;
    if (const auto* end = _layout.ends().of(property))
        return translateRelationship(subject, end, keys, test);
    // An attribute ends the path: further keys behind it, or ANY and ALL on it, are not
    // translated.
    return isDirect && keys.isEmpty() ? translateAttribute(subject, property->asAttribute(), test) : std::nullopt;
}

SqlCondition::Clause SqlCondition::translateRelationship(const Subject& subject, const RelationshipEnd* end,
                                                         const QStringList& keys, Test test)
{
    if (end->isToMany && test.modifier == Modifier::Direct) {
        if (keys == QStringList("@count")) {
            const MemberSource members(_layout, end, subject.column("Z_PK"));
            // count(*) is 0 rather than NULL for an empty collection, so no condition for nil is
            // needed.
            return compare("(SELECT count(*) " + members.clauses + ')', NSAttributeType::Integer64, test);
        }
        if (!keys.isEmpty() || test.type != Operator::Contains)
            return std::nullopt;
        // A collection contains an object if any of its members is that object, so the test goes
        // on as ANY with =. The test is a copy, and the caller's stays as it was.
        test.type = Operator::EqualTo;
        test.modifier = Modifier::Any;
    } else if (!end->isToMany && test.modifier != Modifier::Direct) {
        return std::nullopt;
    }
    if (!end->isToMany && keys.contains("@count"))
        return std::nullopt;

    // Decides the result when there is no related object: ALL holds for an empty collection, and
    // an empty to-one relationship counts as nil.
    const bool holdsWithoutObjects = end->isToMany ? test.modifier == Modifier::All : test.holdsForNil();
    // The rest of the path is tested on one member at a time, hence as Direct. The modifier had to
    // be read for the line above first.
    const bool isElementTest = std::exchange(test.modifier, Modifier::Direct) != Modifier::Direct;
    // Beyond a collection, a second one would be flattened or counted as a whole.
    if (isElementTest
        && (keys.contains("@count") || (test.type == Operator::Contains && test.constant.getIf<KeyedObjectRef>())))
        return std::nullopt;
    const Clause clause = translatePath({end->destination, subject.depth + 1}, keys, test);
    if (!clause)
        return std::nullopt;
    // If the absence of objects satisfies the test, it is put as "no related object fails it". For
    // ALL members.age > 30, an empty collection has no failing member, so the result is true; the
    // plain form would give false.
    return holdsWithoutObjects ? negated(hasRelated(subject, end, negated(*clause)))
                               : hasRelated(subject, end, *clause);
}

SqlCondition::Clause SqlCondition::translateIdentity(const Subject& subject, const Test& test)
{
    if (test.type != Operator::In && test.type != Operator::EqualTo && test.type != Operator::NotEqualTo)
        return std::nullopt;
    const auto keys = _savedKeysIn(test.constant, test.type == Operator::In, subject.entity);
    if (!keys)
        return std::nullopt;
    // The keys travel in a single parameter, so their number does not count towards termLimit.
    const QString isListed = subject.column("Z_PK") + " IN " + Sql::keysIn(bind(Sql::keyList(*keys)));
    return test.type == Operator::NotEqualTo ? negated(isListed) : isListed;
}

SqlCondition::Clause SqlCondition::translateAttribute(const Subject& subject, const NSAttributeDescription* attribute,
                                                      const Test& test)
{
    if (_layout.column(attribute).isEmpty() || hasStorageMarker(attribute))
        return std::nullopt;
    const NSAttributeType type = attribute->attributeType();
    const QString column = subject.column(_layout.column(attribute));
    // <> 0 turns any stored number into 0 or 1, so a 2 compares as true does.
    const Clause clause = compare(type == NSAttributeType::Boolean ? '(' + column + " <> 0)" : column, type, test);
    if (!clause)
        return std::nullopt;

    // Comparing NULL gives NULL, and a NOT around it would stay NULL. The added condition forces a
    // definite answer for a nil attribute: NULL AND 0 is 0, and NULL OR 1 is 1. Negations further
    // out rely on this.
    const QString holdsValue = holdsValueCondition(column, attribute);
    return test.holdsForNil() ? *clause + " OR " + negated(holdsValue) : '(' + *clause + ") AND " + holdsValue;
}

/// The answer for an operand that is not nil.
SqlCondition::Clause SqlCondition::compare(const QString& operand, NSAttributeType type, const Test& test)
{
    if (test.type == Operator::In || test.type == Operator::Between)
        return compareWithEach(operand, type, test);
    // The operand is not nil here, so it differs from nil; no other comparison with nil holds.
    if (test.constant.isNil())
        return test.type == Operator::NotEqualTo ? "1" : "0";

    const auto constant = comparable(test.constant, type);
    const auto symbol = sqlOperator(test.type);
    if (!constant)
        return std::nullopt;
    // Operators without an SQL symbol, and options of any kind, go to the function text_matches,
    // which gets the prepared matcher as a bound value. Only plain comparisons of text are left to
    // SQLite.
    if (type == NSAttributeType::String && (!symbol || test.options != NSComparisonPredicate::Options())) {
        const auto matcher = std::make_shared<const TextMatcher>(test.type, std::get<QString>(*constant), test.options);
        return "text_matches(" + bind(matcher) + ", " + operand + ')';
    }
    return symbol ? Clause(operand + ' ' + *symbol + ' ' + bind(*constant)) : std::nullopt;
}

SqlCondition::Clause SqlCondition::compareWithEach(const QString& operand, NSAttributeType type, const Test& test)
{
    const Value::Array* elements = test.constant.array();
    const bool isRange = test.type == Operator::Between;
    // The elements are added to the count before any is translated, so an overlong list fails
    // without building its SQL.
    if (!elements || (isRange && elements->size() != 2) || (_termCount += int(elements->size())) > termLimit)
        return std::nullopt;

    QStringList parts;
    for (const Value& element : *elements) {
        // Only the first element meets an empty list of parts, so it is the lower bound: BETWEEN
        // {3, 7} becomes >= 3 AND <= 7, both ends included.
        const Operator bound = parts.isEmpty() ? Operator::GreaterThanOrEqualTo : Operator::LessThanOrEqualTo;
        // A nil element becomes "0" and matches no value; whether a nil attribute passes is
        // settled in translateAttribute().
        const Clause part = compare(operand, type, {isRange ? bound : Operator::EqualTo, element, test.options});
        if (!part)
            return std::nullopt;
        parts << *part;
    }
    return parts.isEmpty() ? "0" : parts.join(isRange ? " AND " : " OR ");
}

QString SqlCondition::hasRelated(const Subject& subject, const RelationshipEnd* end, const QString& condition) const
{
    const Link& link = _layout.link(end);
    const QString target = QString("t%1").arg(subject.depth + 1);
    // k.%2 NOT NULL keeps NULL out of the list: with one in it, IN would give NULL instead of 0
    // for a row not found, and its negation would not become true. The unary plus keeps SQLite
    // from using an index on Z_ENT. One arg() call fills all places at once, so a percent sign
    // within an inserted name or condition is not taken for a place.
    return QString("%1 IN (SELECT k.%2 FROM %3 k JOIN %4 %5 ON %5.Z_PK = k.%6 "
                   "WHERE k.%2 NOT NULL AND +%5.Z_ENT IN %7 AND (%8))")
        .arg(subject.column("Z_PK"), link.source, link.table, _layout.table(end->destination), target, link.target,
             _layout.familyNumbers(end->destination), condition);
}

QString SqlCondition::bind(SqlValue value)
{
    _values.push_back(std::move(value));
    // Numbers start at 1, so the size after the push is the number of the new value. Explicit
    // numbers keep each parameter tied to its value wherever its clause ends up in the SQL.
    return QString("?%1").arg(_values.size());
}

} // namespace Persistence
