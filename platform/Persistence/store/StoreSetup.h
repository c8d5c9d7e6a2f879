#pragma once

#include "StoreFile.h"
#include "StoreLayout.h"

namespace Persistence {

/// Makes an empty file a store without objects, and gives its layout.
/// Throws an NSError, before it touches the file, for a model that no store can be set up for.
std::unique_ptr<StoreLayout> setUpStore(StoreFile& file, const NSManagedObjectModel& model,
                                        const RelationshipEnds& ends);

} // namespace Persistence
