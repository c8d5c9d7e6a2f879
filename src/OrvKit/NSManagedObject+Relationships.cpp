/*
 * Reads and changes the relationships of managed objects, hiding whether a relationship is to-one
 * or to-many. A to-one relationship is written by setting its value, a to-many one by adding or
 * removing members. The overloads that take a name resolve it through relationshipNamed() and so
 * inherit its fatal end for an unknown name.
 */
#include "NSEntityDescription+Lookup.h"
#include "NSManagedObject+Relationships.h"
#include "NSManagedObjectContext+Objects.h"

#include <Keel/Fatal.h>

namespace OrvKit {

Value valueForRelationship(const ObjectRef& object, const NSRelationshipDescription* relationship)
{
    return object->value(relationship);
}

void setValueForRelationship(const ObjectRef& object, const Value& value, const NSRelationshipDescription* relationship)
{
    object->setValue(value, relationship);
}

RelatedValue relatedValue(const ObjectRef& object, const NSRelationshipDescription* relationship)
{
    // The relationship goes along with the raw value, so that the result knows what kind of
    // content it holds.
    return {valueForRelationship(object, relationship), relationship};
}

RelatedValue relatedValue(const ObjectRef& object, const QString& name)
{
    return relatedValue(object, relationshipNamed(object->entity(), name));
}

void setRelatedValue(const ObjectRef& object, const RelatedValue& value, const NSRelationshipDescription* relationship)
{
    setValueForRelationship(object, value.rawValue(), relationship);
}

void setRelatedValue(const ObjectRef& object, const RelatedValue& value, const QString& name)
{
    setRelatedValue(object, value, relationshipNamed(object->entity(), name));
}

std::optional<int> numberOfRelatedObjects(const ObjectRef& object, const NSRelationshipDescription* relationship)
{
    return count(object, relationship);
}

std::optional<int> count(const ObjectRef& object, const NSRelationshipDescription* relationship)
{
    const auto members = object->count(relationship);
    // An empty to-one relationship has no count, while an empty to-many one counts 0. A missing
    // count from the object is passed on as it is.
    return isToOne(relationship) && members == 0 ? std::nullopt : members;
}

std::optional<int> count(const ObjectRef& object, const NSFetchedPropertyDescription* property)
{
    return object->count(property);
}

// Makes a new object of the destination entity in the owner's context and relates it to the owner.
// In a to-one relationship it takes the place of the previous value.
ObjectRef addObject(const ObjectRef& owner, const NSRelationshipDescription* relationship)
{
    const auto context = owner->managedObjectContext();
    // Both checks come before the insertion, so a failed one leaves no unrelated object in the
    // context.
    Keel::precondition(context != nullptr, "An object without a context cannot get a related object");
    Keel::precondition(relationship->destinationEntity() != nullptr, "The relationship has no destination");

    auto object = makeAndInsertObject(context, relationship->destinationEntity());
    if (isToOne(relationship))
        owner->setValue(object, relationship);
    else
        owner->addObject(object, relationship);
    return object;
}

void assignObjects(const ObjectRef& owner, const ObjectList& objects, const NSRelationshipDescription* relationship)
{
    // An empty list leaves the relationship as it is and does not clear it. The return also guards
    // at(0) below.
    if (objects.isEmpty())
        return;
    if (isToOne(relationship)) {
        // A to-one relationship has room for one object: of a list of three, the first is set and
        // the others are ignored.
        owner->setValue(objects.at(0), relationship);
        return;
    }
    for (const auto& object : objects)
        owner->addObject(object, relationship);
}

void unassign(const ObjectRef& owner, const ObjectList& objects, const NSRelationshipDescription* relationship)
{
    if (objects.isEmpty())
        return;
    if (isToOne(relationship)) {
        // An empty value clears a to-one relationship.
        owner->setValue({}, relationship);
        return;
    }
    // The list is handed over whole, so no loop here has to make its objects.
    owner->removeObjects(objects, relationship);
}

} // namespace OrvKit
