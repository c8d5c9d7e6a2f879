#pragma once

// What an existing store says about itself. Everything here throws an NSError.

#include "Database.h"
#include "StoreLayout.h"

#include <Persistence/model/StoreMetadata.h>

namespace Persistence {

StoreMetadata readMetadata(Database& database);

/// The layout with the file's own entity numbers. Every table and column that it names is there.
std::unique_ptr<StoreLayout> readLayout(Database& database, const NSManagedObjectModel& model,
                                        const RelationshipEnds& ends);

} // namespace Persistence
