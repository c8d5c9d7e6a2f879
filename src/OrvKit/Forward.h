#pragma once

// The names of OrvKit that are mostly passed by pointer or reference. Those of Persistence that it uses need no
// prefix here.

#include <Persistence/values/Forward.h>

namespace OrvKit {

using Persistence::ContextRef;
using Persistence::ModelRef;
using Persistence::NSAttributeDescription;
using Persistence::NSEntityDescription;
using Persistence::NSFetchedPropertyDescription;
using Persistence::NSManagedObject;
using Persistence::NSManagedObjectContext;
using Persistence::NSManagedObjectID;
using Persistence::NSManagedObjectModel;
using Persistence::NSPersistentContainer;
using Persistence::NSPersistentStoreCoordinator;
using Persistence::NSPredicate;
using Persistence::NSPropertyDescription;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::ObjectSet;
using Persistence::PredicateRef;
using Persistence::Value;

class CoreDataStack;
class CoreDataStackProviding;
class ModelCompiler;
class ModelProvider;
class ObjectValue;
class UnifiedObject;
struct CoreDataChanges;

using StackRef = std::shared_ptr<CoreDataStack>;
using UnifiedObjectRef = std::shared_ptr<const UnifiedObject>;

} // namespace OrvKit
