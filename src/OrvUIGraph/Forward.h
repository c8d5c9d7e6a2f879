#pragma once

// The names of OrvUIGraph that are mostly passed by pointer or reference. Those of Persistence that it uses need no
// prefix here.

#include <OrvKit/Forward.h>

namespace OrvUIGraph {

using OrvKit::CoreDataChanges;
using Persistence::ContextRef;
using Persistence::NSEntityDescription;
using Persistence::NSFetchedPropertyDescription;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectList;
using Persistence::ObjectRef;

class GraphController;
class GraphObjectsController;
class GraphState;
class ObjectGraphObjectsRequest;
class ObjectGraphRequest;
class ObjectGraphToOneRelationshipRequest;
class ToOneVC;

/// A page is found again by the identity of its request.
using GraphRequestRef = std::shared_ptr<const ObjectGraphRequest>;
using ObjectsRequestRef = std::shared_ptr<const ObjectGraphObjectsRequest>;
using ToOneRequestRef = std::shared_ptr<const ObjectGraphToOneRelationshipRequest>;

} // namespace OrvUIGraph
