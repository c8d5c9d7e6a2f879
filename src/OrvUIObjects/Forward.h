#pragma once

// The names of OrvUIObjects that are mostly passed by pointer or reference. Those of Persistence need no prefix here.

#include <OrvUIObjectsCore/Forward.h>

namespace OrvUIObjects {

using namespace Persistence;
using OrvKit::CoreDataChanges;
using OrvUIObjectsCore::Coordinator;
using OrvUIObjectsCore::ObjectsViewRequest;
using OrvUIObjectsCore::UiInstructionResult;

class CellProvider;
class ObjectsTable;
class ObjectsTableView;
class ObjectsView;
class PropertyColumn;

} // namespace OrvUIObjects
