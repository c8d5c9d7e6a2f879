/*
 * Builds expression trees and evaluates them against an object. The factories go through make(),
 * which hands out a node that they may still fill in; once returned, a node is shared and no
 * longer changed, so substitution works on copies. Evaluation and description() both switch on the
 * type of the node and recurse into its operand and arguments. Variables have to be replaced
 * through withSubstitutionVariables() before expressionValue() reaches them, because evaluating
 * one throws.
 */
#include "NSExpression.h"

#include "Notation.h"
#include "TextFolding.h"

#include <Persistence/values/NSError.h>

namespace Persistence {

namespace {

struct Function {
    QStringView name;
    size_t argumentCount;
    Value (*call)(const Value& argument);
};

// Anything but text gives an empty Value, not an error.
template <typename Change>
Value changedText(const Value& value, const Change& change)
{
    return value.getIf<QString>() ? Value(change(*value.getIf<QString>())) : Value();
}

// Each name stands here once, and no function takes more than one argument; functionNamed() and
// expressionValue() rely on this. For count:, nil gives 0 and any other value without a count of
// its own gives 1.
constexpr Function functions[] = {
    {u"now", 0, [](const Value&) { return Value(Keel::Date::now()); }},
    {u"count:", 1, [](const Value& value) { return Value(countOf(value).value_or(value.isNil() ? 0 : 1)); }},
    {u"uppercase:", 1, [](const Value& value) { return changedText(value, [](auto text) { return text.toUpper(); }); }},
    {u"lowercase:", 1, [](const Value& value) { return changedText(value, [](auto text) { return text.toLower(); }); }},
    {u"canonical:", 1,
     [](const Value& value) {
         constexpr NSComparisonPredicate::Options both{.caseInsensitive = true, .diacriticInsensitive = true};
         return changedText(value, [&](const QString& text) { return folded(text, both); });
     }},
};

// Only the first entry of that name is looked at, so count: with two arguments gives null, just as
// an unknown name does.
const Function* functionNamed(QStringView name, size_t argumentCount)
{
    const auto* found = std::ranges::find(functions, name, &Function::name);
    return found != std::end(functions) && found->argumentCount == argumentCount ? found : nullptr;
}

QString describeEach(const std::vector<ExpressionRef>& expressions)
{
    QStringList parts;
    for (const ExpressionRef& expression : expressions)
        parts << expression->description();
    return parts.join(", ");
}

} // namespace

std::shared_ptr<NSExpression> NSExpression::make(Type type, QString text, std::vector<ExpressionRef> arguments)
{
    auto expression = std::make_shared<NSExpression>();
    expression->_type = type;
    expression->_text = std::move(text);
    expression->_arguments = std::move(arguments);
    return expression;
}

ExpressionRef NSExpression::forConstantValue(Value value)
{
    const auto expression = make(Type::ConstantValue);
    expression->_constantValue = std::move(value);
    return expression;
}

ExpressionRef NSExpression::forEvaluatedObject()
{
    return make(Type::EvaluatedObject);
}

ExpressionRef NSExpression::forVariable(QString name)
{
    return make(Type::Variable, std::move(name));
}

ExpressionRef NSExpression::forKeyPath(QString keyPath, ExpressionRef operand)
{
    const auto expression = make(Type::KeyPath, std::move(keyPath));
    // By now keyPath has been moved from, so the path is made from the stored text.
    expression->_keyPath = KeyPath(expression->_text);
    // SELF as operand is dropped, so that SELF.name and name become the same expression and are
    // written alike.
    if (operand && operand->_type != Type::EvaluatedObject)
        expression->_operand = std::move(operand);
    return expression;
}

ExpressionRef NSExpression::forFunction(QString name, std::vector<ExpressionRef> arguments)
{
    return make(Type::Function, std::move(name), std::move(arguments));
}

ExpressionRef NSExpression::forAggregate(std::vector<ExpressionRef> elements)
{
    return make(Type::Aggregate, {}, std::move(elements));
}

ExpressionRef NSExpression::unsupported(QString text)
{
    return make(Type::Unsupported, std::move(text));
}

bool NSExpression::hasFunction(const QString& name, size_t argumentCount)
{
    return functionNamed(name, argumentCount) != nullptr;
}

QString NSExpression::description() const
{
    switch (_type) {
    case Type::ConstantValue:
        return Notation::literal(_constantValue);
    case Type::EvaluatedObject:
        return "SELF";
    case Type::Variable:
        return '$' + _text;
    case Type::KeyPath:
        if (_operand)
            return _operand->description() + '.' + _text;
        // A first key that is also a keyword is marked, as in #in.name, so that it does not read
        // as the operator IN.
        return Notation::isReserved(_text.section('.', 0, 0)) ? '#' + _text : _text;
    case Type::Function:
        return _text + '(' + describeEach(_arguments) + ')';
    case Type::Aggregate:
        return '{' + describeEach(_arguments) + '}';
    case Type::Unsupported:
        break;
    }
    return _text;
}

Value NSExpression::expressionValue(const Value& object) const
{
    switch (_type) {
    case Type::ConstantValue:
        return _constantValue;
    case Type::EvaluatedObject:
        return object;
    case Type::Variable:
        throw NSError(NSCoreDataError, QString("The variable “$%1” has no value.").arg(_text));
    case Type::KeyPath:
        // The operand is evaluated on the same object first, and the keys are then read from its
        // result.
        return _keyPath.valueIn(_operand ? _operand->expressionValue(object) : object);
    case Type::Function:
        // The lookup can fail here, because forFunction() accepts any name. An unknown name or a
        // wrong number of arguments leaves the switch and throws below.
        if (const Function* function = functionNamed(_text, _arguments.size()))
            return function->call(_arguments.empty() ? Value() : _arguments.front()->expressionValue(object));
        break;
    case Type::Aggregate: {
        Value::Array values;
        for (const ExpressionRef& element : _arguments)
            values.push_back(element->expressionValue(object));
        return values;
    }
    case Type::Unsupported:
        break;
    }
    throw NSError(NSCoreDataError, QString("The expression “%1” is not supported.").arg(description()));
}

std::optional<bool> NSExpression::holdsObject(const Value& object, const KeyedObjectRef& member) const
{
    if (_type != Type::KeyPath)
        return std::nullopt;
    return _keyPath.holdsObject(_operand ? _operand->expressionValue(object) : object, member);
}

// With a = 1, {$a, $b} becomes {1, $b}: a variable without a value stays and can be bound by a
// later call.
ExpressionRef NSExpression::withSubstitutionVariables(const Value::Dictionary& variables) const
{
    if (_type == Type::Variable && variables.contains(_text))
        return forConstantValue(variables.at(_text));

    // The copy shares its children with this node at first. Only the pointers of the copy are
    // replaced below, so other holders of the tree see no change.
    const auto copy = std::make_shared<NSExpression>(*this);
    if (_operand)
        copy->_operand = _operand->withSubstitutionVariables(variables);
    for (ExpressionRef& argument : copy->_arguments)
        argument = argument->withSubstitutionVariables(variables);
    return copy;
}

} // namespace Persistence
