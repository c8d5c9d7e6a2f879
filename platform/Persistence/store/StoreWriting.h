#pragma once

#include "Database.h"
#include "SaveRequest.h"
#include "StoreLayout.h"

namespace Persistence {

/// Writes the changes inside the caller's transaction. Throws an NSError, after which that must be rolled back.
SaveResult writeChanges(Database& database, const StoreLayout& layout, const SaveRequest& request);

} // namespace Persistence
