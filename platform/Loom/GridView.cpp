/*
 * Lays out a form on one QGridLayout. addRow() fills the next row and aligns each view through
 * place(), with the horizontal side from _columnPlacements and the vertical one given for the row.
 * setColumnPlacement() stores a side for later rows and runs place() again over the rows that
 * exist.
 */
#include "GridView.h"

#include "Layout.h"

#include <QLabel>

namespace Loom {
namespace {

// Qt::AlignJustify adds no horizontal flag, and an item without one fills the width of its cell.
void place(QLayoutItem& item, Qt::Alignment horizontal, Qt::Alignment vertical)
{
    // An aligned widget gets only the size it hints at, but a wrapping text needs its cell to wrap in.
    if (item.hasHeightForWidth())
        item.setAlignment({});
    else
        item.setAlignment(horizontal == Qt::AlignJustify ? vertical : horizontal | vertical);
}

} // namespace

GridView::GridView()
    : _layout(new QGridLayout(this))
{
    _layout->setContentsMargins({});
    _layout->setHorizontalSpacing(systemSpacing + 2);
    _layout->setVerticalSpacing(systemSpacing + 2);
}

int GridView::addRow(const std::vector<QWidget*>& views, Qt::Alignment verticalPlacement)
{
    const int row = _numberOfRows++;
    for (int column = 0; column < std::ssize(views); ++column) {
        if (!views[column])
            continue;
        _layout->addWidget(views[column], row, column);
        place(*_layout->itemAtPosition(row, column), _columnPlacements.value(column, Qt::AlignLeft), verticalPlacement);
    }
    // A longer row moves the last column: after a row of two views, a row of three takes the
    // stretch from column 1 and gives it to column 2.
    for (int column = 0; column < _layout->columnCount(); ++column)
        _layout->setColumnStretch(column, column == _layout->columnCount() - 1 ? 1 : 0);

    // A name the control already has is kept, and a label in the second column gets none.
    const auto* label = qobject_cast<QLabel*>(viewAt(row, 0));
    if (QWidget* control = viewAt(row, 1);
        label && control && control->accessibleName().isEmpty() && !qobject_cast<QLabel*>(control))
        control->setAccessibleName(label->text());
    return row;
}

QWidget* GridView::viewAt(int row, int column) const
{
    const QLayoutItem* item = _layout->itemAtPosition(row, column);
    return item ? item->widget() : nullptr;
}

void GridView::setColumnPlacement(int column, Qt::Alignment horizontalPlacement)
{
    _columnPlacements[column] = horizontalPlacement;
    for (int row = 0; row < _numberOfRows; ++row) {
        // The vertical side is stored only in the item, so it is read back before place() replaces
        // the alignment.
        if (QLayoutItem* item = _layout->itemAtPosition(row, column))
            place(*item, horizontalPlacement, item->alignment() & Qt::AlignVertical_Mask);
    }
    _layout->invalidate();
}

void GridView::setColumnWidth(int column, int width)
{
    _layout->setColumnMinimumWidth(column, width);
}

} // namespace Loom
