/*
 * Traces a rectangle clockwise from the middle of its left side, with each corner either an arc or
 * a sharp point.
 */
#include "RoundedPath.h"

namespace Loom {

QPainterPath roundedPath(const QRectF& rect, Corners corners, double cornerRadius)
{
    // Limits the arcs to the rectangle: at 100 by 20 with a radius of 16, the diameter is 20
    // rather than 32.
    const double diameter = std::min({2 * cornerRadius, rect.width(), rect.height()});
    QPainterPath path(QPointF(rect.left(), rect.center().y()));
    const auto addCorner = [&](const QPointF& corner, bool isRound, double startAngle) {
        if (!isRound)
            return path.lineTo(corner);
        // Moves the arc's square inside at the right and bottom; arcTo() itself draws the straight
        // edge leading up to it.
        const QPointF origin(std::min(corner.x(), rect.right() - diameter),
                             std::min(corner.y(), rect.bottom() - diameter));
        path.arcTo(QRectF(origin, QSizeF(diameter, diameter)), startAngle, -90);
    };
    addCorner(rect.topLeft(), corners.top, 180);
    addCorner(rect.topRight(), corners.top, 90);
    addCorner(rect.bottomRight(), corners.bottom, 0);
    addCorner(rect.bottomLeft(), corners.bottom, 270);
    path.closeSubpath();
    return path;
}

} // namespace Loom
