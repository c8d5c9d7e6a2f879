/*
 * Fixes only the thickness of a coloured view and leaves its length to the layout.
 */
#include "Separator.h"

namespace Loom {

Separator::Separator(Qt::Orientation orientation, int thickness, const Color& color)
    : View({color})
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(thickness);
    else
        setFixedWidth(thickness);
}

} // namespace Loom
