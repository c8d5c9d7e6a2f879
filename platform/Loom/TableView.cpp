/*
 * Sets up the view, and keeps its row count and scroll position in step with a data source that is
 * asked rather than copied. Counting is put off until rows are needed: on show, on reload, on a
 * selection, or once the event loop runs after a new source is set. countRows() empties Qt's
 * selection but not _selectedRows, so its callers follow it with showSelection(). modelIndex() and
 * locationOf() convert between places on screen and the model's sections.
 */
#include "TableView.h"

#include "table/CellDelegate.h"
#include "table/RowMapping.h"
#include "table/TableModel.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

namespace Loom {

TableView::TableView(Style style)
    : _style(style)
    , _model(new TableModel(
          [this](int row, const TableColumn& column) {
              // The data source may have shrunk and not told yet.
              return _dataSource && row < _dataSource->numberOfRows() ? _dataSource->cell(row, column) : nullptr;
          },
          this))
{
    setUpListView(*this, style == Style::SourceList ? ListBackground::None : ListBackground::Content);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    // Without it moves would arrive only with a button held, and viewportEvent() could not follow
    // the pointer over buttons.
    setMouseTracking(true);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    horizontalScrollBar()->setSingleStep(20);
    if (style != Style::Plain)
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    verticalHeader()->hide();
    // Otherwise the style's own minimum could overrule a small row height.
    verticalHeader()->setMinimumSectionSize(1);
    // Rows share one height, which updateRows() counts on when it turns rows into pixels.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setRowHeight(26);
    setHeaderView(new TableHeaderView);
    setItemDelegate(new CellDelegate([this](const QModelIndex& index) { return _model->cell(index); }, this));
    setModel(_model);
}

TableView::~TableView()
{
    // Done here because a field that stops calls editorDidStop(), which needs the members of this
    // class.
    cancelEditing(this);
}

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    _dataSource = dataSource;
    _hasCountedRows = false;
    // Runs after the calling code has returned, so that further setup costs no extra count. If
    // something has counted by then there is nothing to do, and a hidden table waits for
    // showEvent().
    QTimer::singleShot(0, this, [this] {
        if (!_hasCountedRows && isVisible())
            reloadData();
    });
}

void TableView::setRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
    verticalScrollBar()->setSingleStep(height);
}

int TableView::numberOfRows() const
{
    return _model->rowCount();
}

void TableView::reloadData()
{
    endEditing(this);
    // A copy to compare with, since showSelection() replaces the original. If rows 2 and 8 were
    // selected and 5 rows remain, only 2 stays and the change is reported.
    const Keel::IndexSet selected = _selectedRows;
    const int currentRow = currentIndex().row();
    countRows();
    showSelection(allowedSelection(selected, 0), currentRow);
    if (_selectedRows != selected)
        Q_EMIT selectedRowsChanged();
}

void TableView::updateRows(const Keel::IndexSet& removed, const Keel::IndexSet& inserted)
{
    if (!_hasCountedRows)
        return reloadData();
    if (removed.isEmpty() && inserted.isEmpty())
        return;

    const RowMapping mapping(removed, inserted);
    const Keel::IndexSet remaining = mapping.map(_selectedRows);
    // Rows that only moved leave the count as it was, so a smaller one means that selected rows
    // were removed.
    const bool hasLostRows = remaining.count() != _selectedRows.count();
    const int currentRow = mapping.nearest(std::max(0, currentIndex().row()));
    // Row and offset belong to the old rows and must be read before countRows(). With rows of 26,
    // offset 260 and top row 10, three rows inserted above make it row 13, and the offset grows by
    // 78 to 338.
    const int topRow = visibleRows().begin;
    const int offset = verticalScrollBar()->value();
    // The field stays open and moves with its row. If the row is gone, there is nothing left to
    // commit to.
    if (const auto editedRow = mapping.map(_editedCell.row))
        _editedCell.row = *editedRow;
    else
        cancelEditing(this);

    // Also gives the scroll bar its new range, without which the value set next could be cut off.
    countRows();
    // At the very top, new first rows come into view.
    if (offset > 0)
        verticalScrollBar()->setValue(offset
                                      + (mapping.nearest(topRow) - topRow) * verticalHeader()->defaultSectionSize());
    // If no selected row is left and one is required, the row nearest to the old current one takes
    // over, not the first.
    showSelection(allowedSelection(remaining, currentRow), currentRow);
    if (hasLostRows || _selectedRows != remaining)
        Q_EMIT selectedRowsChanged();
}

void TableView::reloadRow(int row)
{
    if (const auto visible = visibleRows(); row >= visible.begin && row < visible.end)
        viewport()->update(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
}

void TableView::scrollRowToVisible(int row)
{
    if (row < 0 || row >= numberOfRows())
        return;
    const int top = verticalHeader()->sectionPosition(row);
    const int lowestOffset = top + rowHeight(row) - viewport()->height();
    // Scrolls no further than needed. In a view 260 high, row 20 with height 26 has its top at 520
    // and needs an offset of at least 286: from 0 it goes to 286, 400 stays, and 600 goes back to
    // 520.
    verticalScrollBar()->setValue(std::min(top, std::max(verticalScrollBar()->value(), lowestOffset)));
}

Keel::IndexSet::Range TableView::visibleRows() const
{
    const int last = rowAt(viewport()->height() - 1);
    // The end is one past the last row. Three rows that do not fill the view give -1 at its lower
    // edge, hence 0 to 3.
    return {std::max(0, rowAt(0)), last < 0 ? numberOfRows() : last + 1};
}

std::optional<TableView::Location> TableView::location(const QPoint& point) const
{
    // Qt's own version, so that a point to the right of the last column is in no cell.
    const QModelIndex index = QTableView::indexAt(point);
    return index.isValid() ? std::optional(locationOf(index)) : std::nullopt;
}

QRect TableView::cellRect(Location location) const
{
    return visualRect(modelIndex(location));
}

QWidget* TableView::positioningView(Location location)
{
    if (!_positioningView) {
        _positioningView = new QWidget(viewport());
        // Lets clicks through to the cell beneath.
        _positioningView->setAttribute(Qt::WA_TransparentForMouseEvents);
        _positioningView->show();
    }
    _positioningView->setGeometry(cellRect(location));
    return _positioningView;
}

QString TableView::cellText(Location location) const
{
    return modelIndex(location).data().toString();
}

QModelIndex TableView::indexAt(const QPoint& point) const
{
    // Pulls a point beyond the columns back to their last pixel: with a length of 300 and no
    // scrolling, 450 becomes 299.
    return QTableView::indexAt({std::min(point.x(), horizontalHeader()->length() - horizontalOffset() - 1), point.y()});
}

void TableView::showEvent(QShowEvent* event)
{
    if (!_hasCountedRows)
        reloadData();
    QTableView::showEvent(event);
}

QModelIndex TableView::modelIndex(Location location) const
{
    // A place outside the columns gives section -1 and so an invalid index, on which the Tab
    // search in editorDidStop() ends.
    return _model->index(location.row, horizontalHeader()->logicalIndex(location.column));
}

TableView::Location TableView::locationOf(const QModelIndex& index) const
{
    return {index.row(), horizontalHeader()->visualIndex(index.column())};
}

void TableView::countRows()
{
    const QScopedValueRollback updating(_isUpdating, true);
    _hasCountedRows = true;
    // These locations name rows as they were before the count.
    _hoveredButton = _pressedButton = _cellToEditOnRelease = std::nullopt;
    const int count = _dataSource ? _dataSource->numberOfRows() : 0;
    // Qt would move a current index that is about to go, and scroll to it.
    if (currentIndex().row() >= count)
        selectionModel()->clearCurrentIndex();
    selectionModel()->clearSelection();
    _model->setRowCount(count);
    // Done now rather than when Qt gets to it, because updateRows() sets the scroll bar right
    // after.
    updateGeometries();
    viewport()->update();
}

} // namespace Loom
