/*
 * Paints a flat table header. Each section fills its background, then adds a divider, a chevron if
 * it is sorted, and the title in the room that is left. The measuring in sectionSizeFromContents()
 * allows for the same paddings, so a change to one needs the other.
 */
#include "TableHeaderView.h"

#include "TableRow.h"
#include "look/Drawing.h"
#include "table/CellDelegate.h"

namespace Loom {
namespace {

constexpr int padding = cellPadding + 2;
constexpr int chevronWidth = 14;

} // namespace

TableHeaderView::TableHeaderView()
    : QHeaderView(Qt::Horizontal)
{
    QFont font = Fonts::textStyle(TextStyle::Callout);
    font.setWeight(QFont::Medium);
    setFont(font);
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setMinimumSectionSize(32);
    setSortIndicator(-1, Qt::AscendingOrder);
    // Fit a column to the rows on screen only.
    setResizeContentsPrecision(0);
}

QSize TableHeaderView::sizeHint() const
{
    return {length(), 28};
}

void TableHeaderView::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    // Drawn after the sections, which would cover it, and across the whole width, past the last
    // section too.
    QPainter(viewport()).fillRect(0, height() - 1, width(), 1, Colors::separator().resolved());
}

void TableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->fillRect(rect, Colors::controlBackground().resolved());
    painter->fillRect(rect.right(), rect.top() + 7, 1, rect.height() - 14, Colors::separator().resolved());

    // The extra inset goes by position, not by logical index, so it stays with the leftmost column
    // when the user moves columns. The last pixel row is left to the bottom line.
    QRect room = rect.adjusted(padding + (sectionPosition(logicalIndex) == 0 ? TableRow::inset : 0), 0, -padding, -1);
    const bool isSorted = sortIndicatorSection() == logicalIndex;
    if (isSorted) {
        drawChevron(*painter, QPointF(room.right() - 3, QRectF(room).center().y()),
                    sortIndicatorOrder() == Qt::AscendingOrder ? Qt::UpArrow : Qt::DownArrow, Colors::secondaryLabel());
        room.setRight(room.right() - chevronWidth);
    }
    painter->setFont(font());
    drawTextLine(*painter, room, model()->headerData(logicalIndex, Qt::Horizontal).toString(),
                 isSorted ? Colors::label() : Colors::secondaryLabel(), Qt::ElideRight,
                 Qt::Alignment(model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt()));
}

QSize TableHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    const QString title = model()->headerData(logicalIndex, Qt::Horizontal).toString();
    // Chevron and inset are counted for every column, so a fitted title still has room once its
    // column is sorted or moved to the front.
    return {textLineWidth(font(), title) + 2 * padding + chevronWidth + TableRow::inset, sizeHint().height()};
}

} // namespace Loom
