#pragma once

#include "UiInstructions.h"

namespace OrvUIObjectsCore {

/// The fewest removals and insertions that turn one list of distinct objects into another. A move is one of each.
UiInstructions orderedDifference(const ObjectList& before, const ObjectList& after);

} // namespace OrvUIObjectsCore
