#pragma once

#include <Keel/Fatal.h>

namespace OrvUIInspector {

/// The three inspectors, in the order of the switcher's segments.
enum class Inspector { Objects, Entity, UniquenessViolatons };

inline Inspector inspectorAt(int index)
{
    Keel::precondition(index >= 0 && index <= static_cast<int>(Inspector::UniquenessViolatons), "no such inspector");
    return static_cast<Inspector>(index);
}

} // namespace OrvUIInspector
