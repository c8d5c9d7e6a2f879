#pragma once

#include "Forward.h"

#include <Persistence/model/NSManagedObjectModel.h>

namespace OrvKit {

/// A copy that needs nothing of the model's own application: every entity uses the generic class, unknown value
/// transformers give way to one that passes bytes through, and every property is shown by its own name.
std::shared_ptr<NSManagedObjectModel> transformedManagedObjectModel(const NSManagedObjectModel& model);

} // namespace OrvKit
