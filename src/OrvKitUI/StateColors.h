#pragma once

// The colours of change states: green for inserted, blue for updated, and red for errors whatever the state.
// All but the control background are translucent, to be laid over it.

#include <Loom/Color.h>
#include <OrvKit/State.h>
#include <OrvKit/Unified.h>

namespace OrvKitUI {

Loom::Color backgroundColor(OrvKit::State state);
Loom::Color backgroundColor(const OrvKit::StateSnapshot& snapshot);
Loom::Color backgroundColor(const OrvKit::UnifiedState& state);
Loom::Color backgroundColor(const OrvKit::UnifiedSnapshot& snapshot);

Loom::Color selectedBackgroundColor(OrvKit::State state);
Loom::Color selectedBackgroundColor(const OrvKit::StateSnapshot& snapshot);
Loom::Color selectedBackgroundColor(const OrvKit::UnifiedState& state);
Loom::Color selectedBackgroundColor(const OrvKit::UnifiedSnapshot& snapshot);

} // namespace OrvKitUI
