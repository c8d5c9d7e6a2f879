#pragma once

#include "NSAttributeDescription.h"

namespace Persistence {

/// A default as a model file has it, turned into a value of the attribute's type; nil when it cannot be one.
/// Files are loose about this: "0.0" stands for an integer, and "NO" or 0 for a Boolean.
Value defaultValueOfType(NSAttributeType type, const Value& loose);

/// The number that a text or a value stands for, as an integer where it is one; nil when there is none.
Value looseNumber(const Value& loose);

} // namespace Persistence
