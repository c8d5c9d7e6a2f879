#pragma once

#include <Persistence/values/Forward.h>
#include <Persistence/values/Value.h>

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace Persistence {

/// A rule for a property's value, with the error code or the message for a value that breaks it.
struct ValidationRule {
    PredicateRef predicate;
    std::variant<int, QString> warning;
};

/// What attributes, relationships and fetched properties have in common.
/// An inherited property is the same instance in the parent and in every sub-entity.
class NSPropertyDescription {
public:
    virtual ~NSPropertyDescription() = default;

    const QString& name() const { return _name; }
    void setName(QString name) { _name = std::move(name); }

    /// The entity that declares the property.
    const NSEntityDescription* entity() const { return _entity; }
    /// Its position in properties() of that entity and of all its sub-entities.
    int index() const { return _index; }

    bool isOptional() const { return _isOptional; }
    void setOptional(bool isOptional) { _isOptional = isOptional; }
    bool isTransient() const { return _isTransient; }
    void setTransient(bool isTransient) { _isTransient = isTransient; }
    bool isReadOnly() const { return _isReadOnly; }
    void setReadOnly(bool isReadOnly) { _isReadOnly = isReadOnly; }
    bool isIndexed() const { return _isIndexed; }
    void setIndexed(bool isIndexed) { _isIndexed = isIndexed; }

    const std::vector<ValidationRule>& validationRules() const { return _validationRules; }
    void setValidationRules(std::vector<ValidationRule> rules) { _validationRules = std::move(rules); }
    const std::optional<QString>& versionHashModifier() const { return _versionHashModifier; }
    void setVersionHashModifier(std::optional<QString> modifier) { _versionHashModifier = std::move(modifier); }
    const Value::Dictionary& userInfo() const { return _userInfo; }
    void setUserInfo(Value::Dictionary userInfo) { _userInfo = std::move(userInfo); }

    /// This property as one of the three kinds, or null when it is of another.
    virtual const NSAttributeDescription* asAttribute() const { return nullptr; }
    virtual const NSRelationshipDescription* asRelationship() const { return nullptr; }
    virtual const NSFetchedPropertyDescription* asFetchedProperty() const { return nullptr; }

    QString debugDescription() const;

private:
    friend class NSEntityDescription;

    QString _name;
    const NSEntityDescription* _entity = nullptr;
    int _index = -1;
    bool _isOptional = true;
    bool _isTransient = false;
    bool _isReadOnly = false;
    bool _isIndexed = false;
    std::vector<ValidationRule> _validationRules;
    std::optional<QString> _versionHashModifier;
    Value::Dictionary _userInfo;
};

} // namespace Persistence
