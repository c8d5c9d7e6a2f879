#pragma once

#include "NSAttributeDescription.h"
#include "NSFetchedPropertyDescription.h"
#include "NSRelationshipDescription.h"

#include <QStringList>

#include <map>

namespace Persistence {

/// An index that the model asks the store to keep.
struct NSFetchIndexDescription {
    struct Element {
        QString propertyName;
        bool isAscending = true;
    };

    QString name;
    std::vector<Element> elements;
};

/// One kind of object: its properties and its place in the inheritance tree. It owns its own properties and its
/// sub-entities. Lists and lookups of properties include the inherited ones.
class NSEntityDescription {
public:
    explicit NSEntityDescription(QString name = {});
    NSEntityDescription(const NSEntityDescription&) = delete;
    NSEntityDescription& operator=(const NSEntityDescription&) = delete;
    ~NSEntityDescription();

    const QString& name() const { return _name; }
    void setName(QString name) { _name = std::move(name); }
    const QString& managedObjectClassName() const { return _className; }
    void setManagedObjectClassName(QString name) { _className = std::move(name); }
    bool isAbstract() const { return _isAbstract; }
    void setAbstract(bool isAbstract) { _isAbstract = isAbstract; }

    const NSManagedObjectModel* managedObjectModel() const { return _model; }
    /// Its position in the model's entities().
    int index() const { return _index; }

    const NSEntityDescription* superentity() const { return _superentity; }
    /// The top of its inheritance tree, which may be the entity itself.
    const NSEntityDescription* rootEntity() const;
    /// The direct ones.
    std::vector<const NSEntityDescription*> subentities() const;
    void setSubentities(std::vector<std::shared_ptr<NSEntityDescription>> subentities);
    /// Whether this is the given entity or one of its descendants.
    bool isKindOf(const NSEntityDescription* entity) const;

    /// The inherited properties first, then its own in the order they were added.
    const std::vector<const NSPropertyDescription*>& properties() const { return _properties; }
    /// The property must have its final name.
    void addProperty(std::shared_ptr<NSPropertyDescription> property);
    /// The properties that it declares itself, for changing them while the model is built.
    const std::vector<std::shared_ptr<NSPropertyDescription>>& ownProperties() { return _ownProperties; }

    const std::map<QString, const NSPropertyDescription*>& propertiesByName() const { return _propertiesByName; }
    const std::map<QString, const NSAttributeDescription*>& attributesByName() const { return _attributesByName; }
    const std::map<QString, const NSRelationshipDescription*>& relationshipsByName() const
    {
        return _relationshipsByName;
    }
    /// Null when there is none of that name.
    const NSPropertyDescription* propertyNamed(const QString& name) const;

    /// Those it declares itself, each a list of names of attributes or to-one relationships.
    const std::vector<QStringList>& uniquenessConstraints() const { return _uniquenessConstraints; }
    void setUniquenessConstraints(std::vector<QStringList> lists) { _uniquenessConstraints = std::move(lists); }
    const std::vector<NSFetchIndexDescription>& indexes() const { return _indexes; }
    void setIndexes(std::vector<NSFetchIndexDescription> indexes) { _indexes = std::move(indexes); }
    const Value::Dictionary& userInfo() const { return _userInfo; }
    void setUserInfo(Value::Dictionary userInfo) { _userInfo = std::move(userInfo); }
    const std::optional<QString>& versionHashModifier() const { return _versionHashModifier; }
    void setVersionHashModifier(std::optional<QString> modifier) { _versionHashModifier = std::move(modifier); }

    /// The 32 bytes by which a store recognises the entity it was written for.
    QByteArray versionHash() const;
    /// False when the entity uses a feature whose share in the hash is not known: a differing hash proves nothing.
    bool hasReliableVersionHash() const;

private:
    friend class NSManagedObjectModel;

    void listProperty(const NSPropertyDescription& property);
    /// Makes the lists and lookups anew, here and in all sub-entities.
    void relistProperties();
    void releaseSubentities();

    QString _name;
    QString _className;
    bool _isAbstract = false;
    const NSManagedObjectModel* _model = nullptr;
    int _index = -1;
    NSEntityDescription* _superentity = nullptr;
    std::vector<std::shared_ptr<NSEntityDescription>> _subentities;
    std::vector<std::shared_ptr<NSPropertyDescription>> _ownProperties;
    std::vector<const NSPropertyDescription*> _properties;
    std::map<QString, const NSPropertyDescription*> _propertiesByName;
    std::map<QString, const NSAttributeDescription*> _attributesByName;
    std::map<QString, const NSRelationshipDescription*> _relationshipsByName;
    std::vector<QStringList> _uniquenessConstraints;
    std::vector<NSFetchIndexDescription> _indexes;
    Value::Dictionary _userInfo;
    std::optional<QString> _versionHashModifier;
};

} // namespace Persistence
