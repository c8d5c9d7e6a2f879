#pragma once

// How a value is written as a constant of a predicate, for predicateFormat() and for messages.

#include "Value.h"

namespace Persistence::Notation {

/// The fewest digits that read back to the same double.
QString number(double value);
/// Parses back to an equal value, except for objects and dictionaries, which the notation does not have.
QString literal(const Value& value);

} // namespace Persistence::Notation
