#pragma once

#include "ObjectGraph.h"

namespace Persistence {

/// Validates the changes and writes them; tells what was saved. If it throws an NSError, nothing has changed.
ContextNotification saveChanges(ObjectGraph& graph);

} // namespace Persistence
