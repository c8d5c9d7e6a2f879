#pragma once

#include "ObjectGraph.h"

namespace Persistence {

enum class Validation { ForInsert, ForUpdate, ForDelete };

/// Everything that keeps the object from being saved so. A store that cannot be read is such a thing too.
std::vector<NSError> validationErrors(ObjectGraph& graph, const ObjectRef& object, Validation purpose);

/// Nothing for no errors, the error itself for one, and for more an error that holds them.
std::optional<NSError> combined(std::vector<NSError> errors);

} // namespace Persistence
