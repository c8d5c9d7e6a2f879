#pragma once

#include "ObjectList.h"

#include <Persistence/values/NSError.h>
#include <Persistence/values/Value.h>

namespace Persistence {

struct ObjectState;

/// One object of the graph. Reading never throws: an object whose context or row is gone reads as empty.
///
/// An attribute reads as nil or as its own type: qint64, double (also Float and Decimal), bool, QString, Keel::Date,
/// QUuid, QUrl, QByteArray (also Transformable). A to-one relationship reads as nil or an ObjectRef; a to-many
/// relationship and a fetched property as an ObjectList, which does not follow later changes.
///
/// A key or property that the entity does not have is a programming error. Writing to an object that is deleted or
/// gone, or to a read-only property, does nothing.
class NSManagedObject final : public std::enable_shared_from_this<NSManagedObject>, public KeyedObject {
public:
    /// Only a context makes objects.
    explicit NSManagedObject(std::unique_ptr<ObjectState> state);
    ~NSManagedObject();

    const NSEntityDescription* entity() const;
    NSManagedObjectID objectID() const;
    /// Null once the context is gone, and for a deleted object after the save.
    ContextRef managedObjectContext() const;

    bool isInserted() const;
    bool isUpdated() const;
    /// Stays true after the save.
    bool isDeleted() const;

    Value value(const NSPropertyDescription* property) const;
    Value value(const QString& key) const;
    /// Always marks the object as changed. Inverse relationships follow; nil empties a to-many relationship.
    void setValue(const Value& value, const NSPropertyDescription* property);
    void setValue(const Value& value, const QString& key);

    /// How many objects a relationship or fetched property holds, without loading one.
    /// Nothing when the store cannot tell, as for a fetched property whose predicate is unsupported.
    std::optional<int> count(const NSPropertyDescription* property) const;
    /// Whether a to-many relationship holds the object, without loading the other members.
    bool containsObject(const ObjectRef& member, const NSRelationshipDescription* relationship) const;
    /// Adds to a to-many relationship, at the end of an ordered one. A member stays where it is.
    void addObject(const ObjectRef& member, const NSRelationshipDescription* relationship);
    void removeObject(const ObjectRef& member, const NSRelationshipDescription* relationship);
    /// Removes each as removeObject() does, in the order of their keys, in which the store reads their rows far sooner
    /// than in the order of a list sorted by some column.
    void removeObjects(const ObjectList& members, const NSRelationshipDescription* relationship);

    /// Evaluates a fetched property anew, whereas value() may answer from the last time. Throws an NSError.
    ObjectList refetch(const NSFetchedPropertyDescription* property);

    /// The persistent properties changed since the object was last read or saved.
    std::vector<const NSPropertyDescription*> changedProperties() const;
    /// The properties changed since the last objects-did-change notification, which still sees them.
    std::vector<const NSPropertyDescription*> changedPropertiesForCurrentEvent() const;
    /// Whether persistent properties had been changed before the current event.
    bool hadChangesBeforeCurrentEvent() const;
    /// Those two by name: the first with the current values, the second with the values from before the event.
    Value::Dictionary changedValues() const;
    Value::Dictionary changedValuesForCurrentEvent() const;

    /// What a save would refuse; nothing when the object passes.
    std::optional<NSError> validateForInsert() const;
    std::optional<NSError> validateForUpdate() const;
    std::optional<NSError> validateForDelete() const;

    // As a value and a predicate read it.
    std::optional<Value> valueForKey(const QString& key) const override;
    bool hasToMany(const QString& key) const override;
    std::optional<int> countOfMembers(const QString& key) const override;
    bool holdsMember(const QString& key, const KeyedObjectRef& member) const override;
    QString entityName() const override;
    std::strong_ordering compareIDs(const KeyedObject& other) const override;
    QUrl uriRepresentation() const override;

private:
    friend ObjectState& stateOf(const NSManagedObject& object);

    std::unique_ptr<ObjectState> _state;
};

} // namespace Persistence
