#pragma once

// The names of Persistence that OrvWorkbench uses without a prefix.

#include <Persistence/values/Forward.h>

namespace OrvWorkbench {

using Persistence::ContextRef;
using Persistence::NSEntityDescription;
using Persistence::NSFetchedPropertyDescription;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectList;
using Persistence::ObjectRef;

} // namespace OrvWorkbench
