#pragma once

#include <Loom/Look.h>

namespace Loom {

/// What the user has asked the desktop for, if the desktop tells.
std::optional<Appearance> desktopAppearance();

} // namespace Loom
