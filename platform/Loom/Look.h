#pragma once

#include <optional>

namespace Loom {

enum class Appearance { Light, Dark };

/// Gives the application its style, font and palette. Call it once, after making the QApplication.
/// Without an appearance the look follows the desktop's preference.
void installLook(std::optional<Appearance> appearance = std::nullopt);

/// The appearance in force.
Appearance appearance();

/// Repaints every window in that appearance. Nothing means the desktop's preference.
void setAppearance(std::optional<Appearance> appearance);

} // namespace Loom
