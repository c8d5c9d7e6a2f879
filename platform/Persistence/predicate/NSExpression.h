#pragma once

#include "KeyPath.h"

#include <Persistence/values/Forward.h>
#include <Persistence/values/Value.h>

#include <QString>

#include <vector>

namespace Persistence {

/// One side of a comparison, or the formula of a derived attribute. Immutable.
class NSExpression {
public:
    enum class Type { ConstantValue, EvaluatedObject, Variable, KeyPath, Function, Aggregate, Unsupported };

    static ExpressionRef forConstantValue(Value value);
    /// SELF.
    static ExpressionRef forEvaluatedObject();
    static ExpressionRef forVariable(QString name);
    /// Keys joined by dots, read from the operand; from SELF when there is none.
    static ExpressionRef forKeyPath(QString keyPath, ExpressionRef operand = nullptr);
    /// Such as "count:", "canonical:" or "now".
    static ExpressionRef forFunction(QString name, std::vector<ExpressionRef> arguments);
    /// {a, b}
    static ExpressionRef forAggregate(std::vector<ExpressionRef> elements);
    /// Something that a model holds and that cannot be evaluated here; the text stands for it in messages.
    static ExpressionRef unsupported(QString text);

    /// Whether a call of the function can be evaluated.
    static bool hasFunction(const QString& name, size_t argumentCount);

    Type expressionType() const { return _type; }
    const Value& constantValue() const { return _constantValue; }
    const QString& variable() const { return _text; }
    const QString& keyPath() const { return _text; }
    const QString& function() const { return _text; }
    /// What a key path is read from; null for SELF.
    const ExpressionRef& operand() const { return _operand; }
    /// A function's arguments or an aggregate's elements.
    const std::vector<ExpressionRef>& arguments() const { return _arguments; }

    /// In predicate notation.
    QString description() const;
    /// Throws an NSError when the expression is unsupported, has an unbound variable or names an unknown key.
    Value expressionValue(const Value& object) const;
    /// As KeyPath::holdsObject(); nothing for an expression that is no key path.
    std::optional<bool> holdsObject(const Value& object, const KeyedObjectRef& member) const;
    ExpressionRef withSubstitutionVariables(const Value::Dictionary& variables) const;

private:
    static std::shared_ptr<NSExpression> make(Type type, QString text = {}, std::vector<ExpressionRef> arguments = {});

    Type _type = Type::ConstantValue;
    Value _constantValue;
    QString _text;
    KeyPath _keyPath;
    ExpressionRef _operand;
    std::vector<ExpressionRef> _arguments;
};

} // namespace Persistence
