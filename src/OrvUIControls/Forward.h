#pragma once

#include <Persistence/values/Forward.h>

namespace OrvUIControls {

using Persistence::NSAttributeDescription;
using Persistence::NSManagedObject;
using Persistence::NSManagedObjectContext;
using Persistence::NSPredicate;
using Persistence::NSPropertyDescription;
using Persistence::NSRelationshipDescription;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::Value;

class UtilsPresenting;
class UtilsProviding;
class UtilsRequest;

/// Shared between whoever asks for utilities and the utilities while they show.
using UtilsRequestRef = std::shared_ptr<UtilsRequest>;

} // namespace OrvUIControls
