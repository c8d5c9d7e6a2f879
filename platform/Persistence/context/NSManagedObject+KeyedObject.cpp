/*
 * Resolves key names against the object's entity and hands the property found to the object's own
 * typed methods, so that reads by name follow the same rules. The plain value lookup and the
 * to-many test accept an unknown key, while counting and membership insist on a to-many
 * relationship.
 */
#include "NSManagedObject.h"

#include <Keel/Fatal.h>
#include <Persistence/model/NSEntityDescription.h>

namespace Persistence {

namespace {

// Null alike for an unknown key, a property that is no relationship and a to-one relationship.
const NSRelationshipDescription* toManyNamed(const NSEntityDescription* entity, const QString& key)
{
    const NSPropertyDescription* property = entity->propertyNamed(key);
    const NSRelationshipDescription* relationship = property ? property->asRelationship() : nullptr;
    return relationship && relationship->isToMany() ? relationship : nullptr;
}

const NSRelationshipDescription* requiredToMany(const NSEntityDescription* entity, const QString& key)
{
    const NSRelationshipDescription* relationship = toManyNamed(entity, key);
    Keel::precondition(relationship, "the object's entity has no such to-many relationship");
    return relationship;
}

} // namespace

std::optional<Value> NSManagedObject::valueForKey(const QString& key) const
{
    // Nothing means that the entity has no such key; a nil value means that the key exists but
    // reads as empty.
    const NSPropertyDescription* property = entity()->propertyNamed(key);
    return property ? std::optional(value(property)) : std::nullopt;
}

bool NSManagedObject::hasToMany(const QString& key) const
{
    return toManyNamed(entity(), key);
}

std::optional<int> NSManagedObject::countOfMembers(const QString& key) const
{
    return count(requiredToMany(entity(), key));
}

bool NSManagedObject::holdsMember(const QString& key, const KeyedObjectRef& member) const
{
    // The cast is unchecked, so the member must be an NSManagedObject.
    return containsObject(std::static_pointer_cast<NSManagedObject>(member), requiredToMany(entity(), key));
}

QString NSManagedObject::entityName() const
{
    return entity()->name();
}

std::strong_ordering NSManagedObject::compareIDs(const KeyedObject& other) const
{
    return objectID() <=> static_cast<const NSManagedObject&>(other).objectID();
}

QUrl NSManagedObject::uriRepresentation() const
{
    return objectID().uriRepresentation();
}

} // namespace Persistence
