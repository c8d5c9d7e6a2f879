/*
 * Evaluates one comparison against an object. evaluate first tries to settle membership in a
 * to-many relationship without loading it, then computes both sides and lets the modifier decide
 * how the elements of the left one count. holds compares a single pair and calls itself with
 * simpler operators for IN and BETWEEN. Two texts go through a TextMatcher, kept per operator and
 * operand, except for equality without options.
 */
#include "NSComparisonPredicate.h"

#include "Notation.h"
#include "TextMatcher.h"

namespace Persistence {

namespace {

/// Enough for a list of constants. Operands that differ from object to object must not pile up.
constexpr size_t matcherLimit = 256;

/// Nil has no elements, and a value that is no collection is its own only one.
template <typename Test>
bool anyElement(const Value& collection, const Test& test)
{
    if (const auto* objects = collection.objects<KeyedObjectList>()) {
        for (int index = 0, count = objects->size(); index < count; ++index) {
            if (test(Value(objects->keyedObject(index))))
                return true;
        }
        return false;
    }
    if (collection.array())
        return std::ranges::any_of(*collection.array(), test);
    return !collection.isNil() && test(collection);
}

} // namespace

NSComparisonPredicate::NSComparisonPredicate(ExpressionRef left, Operator type, ExpressionRef right, Modifier modifier,
                                             Options options)
    : _left(std::move(left))
    , _type(type)
    , _right(std::move(right))
    , _modifier(modifier)
    , _options(options)
{}

PredicateRef NSComparisonPredicate::make(ExpressionRef left, Operator type, ExpressionRef right, Modifier modifier,
                                         Options options)
{
    return std::make_shared<NSComparisonPredicate>(std::move(left), type, std::move(right), modifier, options);
}

bool NSComparisonPredicate::isSatisfied(Operator type, std::partial_ordering order)
{
    // Values without an order, such as a NaN and a number, satisfy != and none of the other five.
    switch (type) {
    case Operator::LessThan:
        return std::is_lt(order);
    case Operator::LessThanOrEqualTo:
        return std::is_lteq(order);
    case Operator::GreaterThan:
        return std::is_gt(order);
    case Operator::GreaterThanOrEqualTo:
        return std::is_gteq(order);
    case Operator::EqualTo:
        return std::is_eq(order);
    case Operator::NotEqualTo:
        return !std::is_eq(order);
    default:
        return false;
    }
}

bool NSComparisonPredicate::evaluate(const Value& object) const
{
    if (const auto isMember = evaluateMembership(object))
        return *isMember;

    const Value left = _left->expressionValue(object);
    const Value right = _right->expressionValue(object);
    if (_modifier == Modifier::Any)
        return anyElement(left, [&](const Value& element) { return holds(element, _type, right); });
    // ALL means that no element fails: {4, 7} > 5 is false because of the 4. An empty collection
    // or nil has none that could fail, so ALL is true where ANY is false.
    if (_modifier == Modifier::All)
        return !anyElement(left, [&](const Value& element) { return !holds(element, _type, right); });
    return holds(left, _type, right);
}

std::optional<bool> NSComparisonPredicate::evaluateMembership(const Value& object) const
{
    const bool isDirect = _modifier == Modifier::Direct;
    const bool isMemberLeft = isDirect && _type == Operator::In;
    // Three forms ask for membership: x IN items, items CONTAINS x and ANY items == x. In the
    // first the object sought is on the left, in the others on the right.
    const bool isMemberRight =
        isDirect ? _type == Operator::Contains : _modifier == Modifier::Any && _type == Operator::EqualTo;
    if (!isMemberLeft && !isMemberRight)
        return std::nullopt;

    const auto member = (isMemberLeft ? _left : _right)->expressionValue(object).object<KeyedObject>();
    if (!member)
        return std::nullopt;
    return (isMemberLeft ? _right : _left)->holdsObject(object, member);
}

bool NSComparisonPredicate::holds(const Value& left, Operator type, const Value& right) const
{
    // With no collection on the right, IN looks for a part of a text: "ell" IN "hello" turns into
    // "hello" CONTAINS "ell".
    if (type == Operator::In)
        return countOf(right) ? isElement(left, right) : holds(right, Operator::Contains, left);
    if (type == Operator::Contains && countOf(left))
        return isElement(right, left);
    if (type == Operator::Between) {
        // Both bounds count, so 5 BETWEEN {1, 5} holds; anything but an array of two is false.
        const Value::Array* bounds = right.array();
        return bounds && bounds->size() == 2 && holds(left, Operator::GreaterThanOrEqualTo, bounds->front())
               && holds(left, Operator::LessThanOrEqualTo, bounds->back());
    }

    const bool isEquality = type == Operator::EqualTo || type == Operator::NotEqualTo;
    const auto* text = left.getIf<QString>();
    const auto* operand = right.getIf<QString>();
    if (text && operand && (!isEquality || _options != Options()))
        return matcher(type, *operand).matches(*text);
    // Comparing the two truth values covers both operators: for 3 != nil the sides are false and
    // false, which gives true.
    if (isEquality)
        return (left == right) == (type == Operator::EqualTo);
    return !left.isNil() && !right.isNil() && isSatisfied(type, left.compare(right));
}

bool NSComparisonPredicate::isElement(const Value& value, const Value& collection) const
{
    if (const auto* objects = collection.objects<KeyedObjectList>()) {
        const auto object = value.object<KeyedObject>();
        return object && objects->holds(object);
    }
    return anyElement(collection, [&](const Value& element) { return holds(value, Operator::EqualTo, element); });
}

const TextMatcher& NSComparisonPredicate::matcher(Operator type, const QString& operand) const
{
    // Clearing has to precede the lookup, or the reference returned would dangle. With 256 entries
    // one more still goes in; the next call then empties the map. A reference may end with that
    // call, so callers use it at once.
    if (_matchers.size() > matcherLimit)
        _matchers.clear();
    auto& matcher = _matchers[{type, operand}];
    // If the constructor throws for a malformed pattern, the entry stays null and the next call
    // tries again.
    if (!matcher)
        matcher = std::make_shared<const TextMatcher>(type, operand, _options);
    return *matcher;
}

QString NSComparisonPredicate::predicateFormat() const
{
    const QString modifier = _modifier == Modifier::Any ? "ANY " : _modifier == Modifier::All ? "ALL " : "";
    const QString letters = QString(_options.caseInsensitive ? "c" : "") + (_options.diacriticInsensitive ? "d" : "");
    const QString symbol = Notation::symbol(_type) + (letters.isEmpty() ? QString() : '[' + letters + ']');
    return modifier + _left->description() + ' ' + symbol + ' ' + _right->description();
}

// Builds a new predicate and leaves this one as it is, so one template can be filled in many
// times; the matchers are not carried over.
PredicateRef NSComparisonPredicate::withSubstitutionVariables(const Value::Dictionary& variables) const
{
    return make(_left->withSubstitutionVariables(variables), _type, _right->withSubstitutionVariables(variables),
                _modifier, _options);
}

} // namespace Persistence
