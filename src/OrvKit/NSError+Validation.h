#pragma once

#include "Forward.h"

#include <Persistence/values/NSError.h>

namespace OrvKit {

using Persistence::NSError;

bool containsMultipleValidationErrors(const NSError& error);
/// The single errors behind an error that stands for several; empty for any other.
std::vector<NSError> embeddedValidationErrors(const NSError& error);

} // namespace OrvKit
