/*
 * Paints the rows that meet the dirty rectangle, so the cost depends on what is on screen and not
 * on the length of the table. For each row the data source draws the background, the delegate
 * draws the cells that show, and a ring may go round the current one. Selection comes from
 * _selectedRows, not from Qt's selection model. contentRect() is also used to place the editor and
 * to find buttons, so the three agree on where a cell's content lies.
 */
#include "TableView.h"
#include "look/Drawing.h"
#include "table/TableModel.h"

#include <QPaintEvent>

namespace Loom {

// Not QTableView's own painting: that searches the whole selection for each cell, and knows no row backgrounds.
void TableView::paintEvent(QPaintEvent* event)
{
    if (!_dataSource)
        return;
    const QRect dirty = event->rect();
    std::vector<int> sections;
    for (int section = 0; section < _model->columnCount(); ++section) {
        const int left = columnViewportPosition(section);
        // With a dirty rectangle from 100 to 199, a column at 60 that is 40 wide ends just before
        // it and is left out.
        if (!isColumnHidden(section) && left <= dirty.right() && left + columnWidth(section) > dirty.left())
            sections.push_back(section);
    }

    QPainter painter(viewport());
    // The source may already have fewer rows than were last counted; those gone are not asked for.
    const int rowCount = std::min(numberOfRows(), _dataSource->numberOfRows());
    // rowAt() gives -1 below the last row, and the loop then does not start.
    for (int row = rowAt(dirty.top()); row >= 0 && row < rowCount && rowViewportPosition(row) <= dirty.bottom(); ++row)
        paintRow(painter, row, sections);
}

void TableView::paintRow(QPainter& painter, int row, const std::vector<int>& sections)
{
    const int columnsWidth = horizontalHeader()->length();
    // The bounds cover the whole row, not only what shows. With columns of 500 in a view of 300,
    // scrolled by 50, they start at -50 and are 500 wide; narrower columns still give the full
    // width of the view. While a cell is edited the field has the focus, and the row counts as
    // emphasized all the same.
    const TableRow tableRow{
        .index = row,
        .bounds = {-horizontalOffset(), rowViewportPosition(row), std::max(columnsWidth, viewport()->width()),
                   rowHeight(row)},
        .isSelected = _selectedRows.contains(row),
        .isPreviousRowSelected = _selectedRows.contains(row - 1),
        .isNextRowSelected = _selectedRows.contains(row + 1),
        .isEmphasized = hasFocus() || (_editor && _editor->hasFocus()),
        .isWiderThanView = columnsWidth > viewport()->width(),
    };
    // Whatever pen, brush or clip the data source sets must not reach the cells.
    painter.save();
    _dataSource->paintRow(painter, tableRow);
    painter.restore();

    const bool isEmphasized = tableRow.isSelected && tableRow.isEmphasized;
    QStyleOptionViewItem option;
    option.state.setFlag(QStyle::State_Selected, isEmphasized);
    for (const int section : sections) {
        const QModelIndex index = _model->index(row, section);
        option.rect = contentRect(index);
        // The option is shared by the cells of the row, so the flag is set or cleared for each.
        option.state.setFlag(QStyle::State_MouseOver, _hoveredButton && _hoveredButton == locationOf(index));
        itemDelegate()->paint(&painter, option, index);

        // A plain table marks the current cell in a selected row even after a click. A list does
        // so only after navigation by key, and only where the row is not selected.
        const bool needsRing = hasFocus()
                               && (_style == Style::Plain ? _showsCurrentCell || tableRow.isSelected
                                                          : _showsCurrentCell && !tableRow.isSelected);
        if (needsRing && index == currentIndex())
            drawRounded(painter, option.rect.adjusted(2, 2, 0, -2), 4, Qt::transparent,
                        isEmphasized ? Colors::selectedText().withAlpha(0.7) : Colors::focusRing());
    }
}

/// The cell, less what lies outside a rounded row background.
QRect TableView::contentRect(const QModelIndex& index) const
{
    const QRect rect = visualRect(index);
    // Hidden columns take no width, so the first one that shows is at 0 even if others come before
    // it.
    const bool isFirst = horizontalHeader()->sectionPosition(index.column()) == 0;
    const bool endsList = _style != Style::Plain && rect.right() >= viewport()->width() - 1;
    return rect.adjusted(isFirst ? TableRow::inset : 0, 0, endsList ? -TableRow::inset : 0, 0);
}

} // namespace Loom
