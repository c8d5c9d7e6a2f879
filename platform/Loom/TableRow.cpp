/*
 * Paints the selection so that adjoining selected rows form one block: a row is rounded only on a
 * side where its neighbour is not selected.
 */
#include "TableRow.h"

#include "RoundedPath.h"
#include "look/Drawing.h"

namespace Loom {

void paintStandardRow(QPainter& painter, const TableRow& row)
{
    if (!row.isSelected)
        return;
    const Corners corners{!row.isPreviousRowSelected, !row.isNextRowSelected};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(row.bounds.adjusted(TableRow::inset, 0, -TableRow::inset, 0), corners, controlRadius),
                     (row.isEmphasized ? Colors::accent() : Colors::pressedOverlay()).resolved());
}

} // namespace Loom
