#pragma once

// The names of OrvKit that are mostly passed by pointer or reference. Those of Persistence need no prefix here.

#include <Persistence/Forward.h>

namespace OrvKit {

using namespace Persistence;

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
