#pragma once

#include "NSPropertyDescription.h"

namespace Persistence {

/// The numbers are those of model files. A file may hold one that is not listed.
enum class NSAttributeType : int {
    Undefined = 0,
    Integer16 = 100,
    Integer32 = 200,
    Integer64 = 300,
    Decimal = 400,
    Double = 500,
    Float = 600,
    String = 700,
    Boolean = 800,
    Date = 900,
    BinaryData = 1000,
    UUID = 1100,
    URI = 1200,
    Transformable = 1800,
    ObjectID = 2000,
    Composite = 2100,
};

/// A property that holds a plain value.
class NSAttributeDescription : public NSPropertyDescription {
public:
    NSAttributeType attributeType() const { return _attributeType; }
    void setAttributeType(NSAttributeType type) { _attributeType = type; }

    /// Nil, or a value of the attribute's own type.
    const Value& defaultValue() const { return _defaultValue; }
    void setDefaultValue(Value value) { _defaultValue = std::move(value); }

    const std::optional<QString>& valueTransformerName() const { return _valueTransformerName; }
    void setValueTransformerName(std::optional<QString> name) { _valueTransformerName = std::move(name); }

    bool allowsExternalBinaryDataStorage() const { return _allowsExternalStorage; }
    void setAllowsExternalBinaryDataStorage(bool allows) { _allowsExternalStorage = allows; }
    bool preservesValueInHistoryOnDeletion() const { return _preservesValueInHistory; }
    void setPreservesValueInHistoryOnDeletion(bool preserves) { _preservesValueInHistory = preserves; }

    /// True for an NSDerivedAttributeDescription.
    virtual bool isDerived() const { return false; }
    /// Whether triggers of the store's own keep the value up to date, as the user info says with the formula under
    /// NSTriggerKey. Unlike a derived value it can be written, but a save may leave another one in the file.
    bool isKeptByTriggers() const { return userInfo().contains(QStringLiteral("NSTriggerKey")); }
    const NSAttributeDescription* asAttribute() const override { return this; }

private:
    NSAttributeType _attributeType = NSAttributeType::Undefined;
    Value _defaultValue;
    std::optional<QString> _valueTransformerName;
    bool _allowsExternalStorage = false;
    bool _preservesValueInHistory = false;
};

/// An attribute that the store computes. It is read, and never written.
class NSDerivedAttributeDescription final : public NSAttributeDescription {
public:
    NSDerivedAttributeDescription() { setReadOnly(true); }

    const ExpressionRef& derivationExpression() const { return _derivationExpression; }
    void setDerivationExpression(ExpressionRef expression) { _derivationExpression = std::move(expression); }

    bool isDerived() const override { return true; }

private:
    ExpressionRef _derivationExpression;
};

} // namespace Persistence
