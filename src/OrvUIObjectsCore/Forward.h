#pragma once

// The names of OrvUIObjectsCore that are mostly passed by pointer or reference. Those of Persistence that it uses need
// no prefix here.

#include <OrvKit/Forward.h>

namespace OrvUIObjectsCore {

using OrvKit::CoreDataChanges;
using Persistence::ContextRef;
using Persistence::ExpressionRef;
using Persistence::NSAttributeDescription;
using Persistence::NSEntityDescription;
using Persistence::NSExpression;
using Persistence::NSFetchedPropertyDescription;
using Persistence::NSFetchRequest;
using Persistence::NSManagedObject;
using Persistence::NSManagedObjectContext;
using Persistence::NSManagedObjectID;
using Persistence::NSPredicate;
using Persistence::NSPropertyDescription;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::ObjectSet;
using Persistence::PredicateRef;
using Persistence::Value;

class Coordinator;
class ObjectsViewRequest;
class UiInstructionResult;

} // namespace OrvUIObjectsCore
