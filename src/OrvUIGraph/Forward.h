#pragma once

// The names of OrvUIGraph that are mostly passed by pointer or reference. Those of Persistence need no prefix here.

#include <OrvKit/Forward.h>

namespace OrvUIGraph {

using namespace Persistence;
using OrvKit::CoreDataChanges;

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
