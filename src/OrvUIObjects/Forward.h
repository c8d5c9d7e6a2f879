#pragma once

// The names of OrvUIObjects that are mostly passed by pointer or reference. Those of Persistence that it uses need no
// prefix here.

#include <OrvUIObjectsCore/Forward.h>

namespace OrvUIObjects {

using OrvKit::CoreDataChanges;
using OrvUIObjectsCore::Coordinator;
using OrvUIObjectsCore::ObjectsViewRequest;
using OrvUIObjectsCore::UiInstructionResult;
using Persistence::ContextRef;
using Persistence::ExpressionRef;
using Persistence::NSAttributeDescription;
using Persistence::NSEntityDescription;
using Persistence::NSExpression;
using Persistence::NSFetchedPropertyDescription;
using Persistence::NSManagedObject;
using Persistence::NSManagedObjectModel;
using Persistence::NSPredicate;
using Persistence::NSPropertyDescription;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::ObjectSet;
using Persistence::PredicateRef;
using Persistence::Value;

class CellProvider;
class ObjectsTable;
class ObjectsTableView;
class ObjectsView;
class PropertyColumn;

} // namespace OrvUIObjects
