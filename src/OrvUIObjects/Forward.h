#pragma once

// The names of OrvUIObjects that are mostly passed by pointer or reference. Those of Persistence need no prefix here.

#include <OrvKit/Forward.h>

namespace OrvUIObjects {

using namespace Persistence;
using OrvKit::CoreDataChanges;

class CellProvider;
class Coordinator;
class ObjectsTable;
class ObjectsTableView;
class ObjectsView;
class PropertyColumn;
class UiInstructionResult;

} // namespace OrvUIObjects
