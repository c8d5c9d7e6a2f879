#pragma once

// What a save would say about an object now. Nothing is cached, and an unchanged object is not validated.

#include "State.h"
#include "ValidationError.h"

#include <Persistence/context/NSManagedObject.h>

namespace OrvKit {

using Persistence::NSError;

/// Nothing when the object passes.
std::optional<std::vector<NSError>> validationErrors(const ObjectRef& object);
/// Those of the errors that name a property, sorted by its name.
std::vector<ValidationError> validationErrors_(const ObjectRef& object);
/// The property's first error.
std::optional<ValidationError> validationError(const ObjectRef& object, const NSPropertyDescription* property);

State state(const ObjectRef& object);
StateSnapshot stateSnapshot(const ObjectRef& object);

} // namespace OrvKit
