#pragma once

// The names of Persistence that OrvUIInspector uses without a prefix.

#include <Persistence/values/Forward.h>

namespace OrvUIInspector {

using Persistence::ContextRef;
using Persistence::NSEntityDescription;
using Persistence::NSFetchedPropertyDescription;
using Persistence::NSManagedObjectID;
using Persistence::NSPropertyDescription;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectList;
using Persistence::ObjectRef;

} // namespace OrvUIInspector
