#pragma once

#include <QPainterPath>

namespace Loom {

/// Which pairs of a rectangle's corners are round.
struct Corners {
    bool top = false;
    bool bottom = false;

    static constexpr Corners all() { return {true, true}; }
    bool operator==(const Corners&) const = default;
};

QPainterPath roundedPath(const QRectF& rect, Corners corners, double cornerRadius);

} // namespace Loom
