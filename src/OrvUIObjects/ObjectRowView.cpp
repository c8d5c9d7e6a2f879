/*
 * Fills a row's background in up to two layers, the colour of the object's state and above it the
 * selection colour for that state. Both use the same path, so their edges agree. The snapshot is
 * read while painting and must be set before.
 */
#include "ObjectRowView.h"

#include <Loom/RoundedPath.h>
#include <OrvKitUI/StateColors.h>

#include <QPainter>

namespace OrvUIObjects {

namespace {

constexpr double cornerRadius = 12;
// A selection in a table without focus stays plain to see on either background.
constexpr double unemphasizedAlpha = 0.25;

} // namespace

QPainterPath ObjectRowView::shape(const Loom::TableRow& row)
{
    if (row.isWiderThanView) {
        QPainterPath path;
        path.addRect(row.bounds);
        return path;
    }
    // Of the selected rows 3, 4 and 5, row 3 rounds its top, row 5 its bottom and row 4 nothing.
    const auto corners = row.isSelected
                             ? Loom::Corners{.top = !row.isPreviousRowSelected, .bottom = !row.isNextRowSelected}
                             : Loom::Corners::all();
    return Loom::roundedPath(row.bounds.adjusted(Loom::TableRow::inset, 0, -Loom::TableRow::inset, 0), corners,
                             cornerRadius);
}

void ObjectRowView::paint(QPainter& painter, const Loom::TableRow& row) const
{
    // The colour of an untouched row is the table's own background.
    if (snapshot == OrvKit::StateSnapshot::neutral() && !row.isSelected)
        return;

    const QPainterPath path = shape(row);
    painter.save();
    // The hint is undone by restore(), so it does not leak into later painting.
    painter.setRenderHint(QPainter::Antialiasing, !row.isWiderThanView);
    painter.fillPath(path, OrvKitUI::backgroundColor(snapshot).resolved());
    if (row.isSelected) {
        const Loom::Color color = OrvKitUI::selectedBackgroundColor(snapshot);
        painter.fillPath(path, (row.isEmphasized ? color : color.withAlpha(unemphasizedAlpha)).resolved());
    }
    painter.restore();
}

} // namespace OrvUIObjects
