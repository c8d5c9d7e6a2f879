#pragma once

// The names of OrvUIObjectsCore that are mostly passed by pointer or reference. Those of Persistence need no prefix
// here.

#include <OrvKit/Forward.h>

namespace OrvUIObjectsCore {

using namespace Persistence;
using OrvKit::CoreDataChanges;

class Coordinator;
class ObjectsViewRequest;
class UiInstructionResult;

} // namespace OrvUIObjectsCore
