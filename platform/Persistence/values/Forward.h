#pragma once

// The names of Persistence, and how each kind of thing is held.
//
// Descriptions belong to their model and are passed as plain pointers, which are equal exactly when they name the
// same entity or property. Contexts and managed objects keep their model alive.

#include <memory>
#include <unordered_set>

namespace Persistence {

class KeyedObject;
class KeyedObjectList;
class NSAttributeDescription;
class NSEntityDescription;
class NSExpression;
class NSFetchedPropertyDescription;
class NSManagedObject;
class NSManagedObjectContext;
class NSManagedObjectID;
class NSManagedObjectModel;
class NSPersistentContainer;
class NSPersistentStoreCoordinator;
class NSPredicate;
class NSPropertyDescription;
class NSRelationshipDescription;
class ObjectList;
class Value;
struct NSFetchRequest;

using ModelRef = std::shared_ptr<const NSManagedObjectModel>;
using PredicateRef = std::shared_ptr<const NSPredicate>;
using ExpressionRef = std::shared_ptr<const NSExpression>;
using ContextRef = std::shared_ptr<NSManagedObjectContext>;
/// One row has one live object, so equal pointers mean the same object.
using ObjectRef = std::shared_ptr<NSManagedObject>;
/// What a value holds of an object.
using KeyedObjectRef = std::shared_ptr<KeyedObject>;
/// For changed objects, which are live anyway. Whatever can be as large as a table is an ObjectList.
using ObjectSet = std::unordered_set<ObjectRef>;

} // namespace Persistence
