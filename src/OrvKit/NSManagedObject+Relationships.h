#pragma once

// Reading, counting and changing an object's relationships. Inverse relationships follow; nothing is saved.

#include "NSRelationshipDescription+ToOne.h"
#include "RelatedValue.h"

#include <Persistence/context/NSManagedObject.h>
#include <Persistence/model/NSFetchedPropertyDescription.h>

namespace OrvKit {

Value valueForRelationship(const ObjectRef& object, const NSRelationshipDescription* relationship);
void setValueForRelationship(const ObjectRef& object, const Value& value,
                             const NSRelationshipDescription* relationship);

RelatedValue relatedValue(const ObjectRef& object, const NSRelationshipDescription* relationship);
RelatedValue relatedValue(const ObjectRef& object, const QString& name);
void setRelatedValue(const ObjectRef& object, const RelatedValue& value, const NSRelationshipDescription* relationship);
void setRelatedValue(const ObjectRef& object, const RelatedValue& value, const QString& name);
std::optional<int> numberOfRelatedObjects(const ObjectRef& object, const NSRelationshipDescription* relationship);

/// Loads no member. A to-one relationship counts 1 or nothing, never 0.
std::optional<int> count(const ObjectRef& object, const NSRelationshipDescription* relationship);
/// Nothing when the fetch cannot be made.
std::optional<int> count(const ObjectRef& object, const NSFetchedPropertyDescription* property);

/// Inserts an object of the destination entity, connects it and returns it. The owner must have a context.
ObjectRef addObject(const ObjectRef& owner, const NSRelationshipDescription* relationship);
/// Connects existing objects; a to-one relationship takes the first.
void assignObjects(const ObjectRef& owner, const ObjectList& objects, const NSRelationshipDescription* relationship);
/// Disconnects objects; any object empties a to-one relationship.
void unassign(const ObjectRef& owner, const ObjectList& objects, const NSRelationshipDescription* relationship);

} // namespace OrvKit
