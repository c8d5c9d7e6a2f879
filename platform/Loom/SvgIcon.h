#pragma once

#include "Color.h"

#include <QIcon>

namespace Loom {

/// An SVG file as an icon in its own colours, drawn anew for each size and scale.
QIcon svgIcon(const QString& path);

/// The shape of an SVG file in one colour: the tint, or that of disabled or selected text.
QIcon svgIcon(const QString& path, const Color& tint);

} // namespace Loom
