/*
 * Holds the selection as a set of rows, _selectedRows, and keeps Qt's selection model as its
 * image. Code comes in through selectRows(), which trims the rows with allowedSelection() and
 * passes them to showSelection(); the user's clicks and keys reach Qt first and come back through
 * selectionChanged(). _isUpdating tells the two apart, so that an image being rebuilt is not read
 * as a new choice. Qt's ranges include their last row, those of the set end one after it.
 */
#include "TableView.h"
#include "table/TableModel.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace Loom {
namespace {

Keel::IndexSet rowsOf(QItemSelection selection)
{
    // Sorted so that rows go in from top to bottom, whatever order the user picked them in. Qt's 2
    // to 4 becomes 2 up to but not including 5.
    std::ranges::sort(selection, {}, &QItemSelectionRange::top);
    Keel::IndexSet rows;
    for (const QItemSelectionRange& range : selection) {
        if (range.isValid())
            rows.insertRange({range.top(), range.bottom() + 1});
    }
    return rows;
}

} // namespace

void TableView::setAllowsMultipleSelection(bool isAllowed)
{
    // The mode comes first, as allowedSelection() reads it: going to single selection with rows 2
    // and 5 selected leaves row 2.
    setSelectionMode(isAllowed ? ExtendedSelection : SingleSelection);
    selectRows(_selectedRows);
}

void TableView::setAllowsEmptySelection(bool isAllowed)
{
    _allowsEmptySelection = isAllowed;
    selectRows(_selectedRows);
}

std::optional<int> TableView::safeSelectedRow() const
{
    return _selectedRows.isEmpty() ? std::nullopt : std::optional(_selectedRows.ranges().front().begin);
}

void TableView::selectRows(const Keel::IndexSet& rows)
{
    // Before the first count the table has no rows, and the whole request would be trimmed away.
    if (!_hasCountedRows && !rows.isEmpty())
        countRows();
    Keel::IndexSet allowed = allowedSelection(rows, 0);
    // Compared before showSelection() replaces the old rows; the signal waits until the new ones
    // can be read.
    const bool isChanged = allowed != _selectedRows;
    showSelection(std::move(allowed), currentIndex().row());
    if (isChanged)
        Q_EMIT selectedRowsChanged();
}

// Cuts the ranges to the rows there are: of 10 rows, 8 to 12 keeps 8 and 9. If nothing is left and
// an empty selection is not allowed, the fallback row is taken, or the last row if that is beyond
// the end. A table without rows has an empty selection in any case.
Keel::IndexSet TableView::allowedSelection(const Keel::IndexSet& rows, int fallbackRow) const
{
    Keel::IndexSet allowed;
    for (const auto& range : rows.ranges()) {
        if (range.begin < numberOfRows() && range.end > 0)
            allowed.insertRange({std::max(range.begin, 0), std::min(range.end, numberOfRows())});
    }
    if (!allowed.isEmpty())
        return allowsMultipleSelection() ? allowed : Keel::IndexSet{allowed.ranges().front().begin};
    if (_allowsEmptySelection || numberOfRows() == 0)
        return {};
    return {std::min(fallbackRow, numberOfRows() - 1)};
}

void TableView::showSelection(Keel::IndexSet rows, std::optional<int> currentRow)
{
    const QScopedValueRollback updating(_isUpdating, true);
    // Stored even when there are no columns to show it in; addColumns() calls again later.
    _selectedRows = std::move(rows);
    if (_model->columnCount() == 0)
        return;

    QItemSelection selection;
    for (const auto& range : _selectedRows.ranges())
        selection.append({_model->index(range.begin, 0), _model->index(range.end - 1, _model->columnCount() - 1)});
    // In two steps, because Qt compares each old range with each new one.
    selectionModel()->clearSelection();
    selectionModel()->select(selection, QItemSelectionModel::Select);

    // The current row has to be among the selected ones. With 4 and 5 selected, 5 stays current,
    // but 9 gives way to 4.
    if (!_selectedRows.isEmpty() && !(currentRow && _selectedRows.contains(*currentRow)))
        currentRow = safeSelectedRow();
    const int section = currentIndex().isValid() ? currentIndex().column() : std::max(0, columnAt(0));
    // Qt would otherwise scroll to the new current cell, and a mere reload would move the view.
    setAutoScroll(false);
    // Without a row this asks for row -1, an invalid index, which leaves no cell current.
    selectionModel()->setCurrentIndex(_model->index(std::min(currentRow.value_or(-1), numberOfRows() - 1), section),
                                      QItemSelectionModel::NoUpdate);
    setAutoScroll(true);
    placeEditor();
}

void TableView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (_isUpdating)
        return;
    // Read from the whole selection, since the arguments tell only what has changed.
    Keel::IndexSet rows = rowsOf(selectionModel()->selection());
    // The user has deselected the last row where one is required, so the old selection is put back
    // without a signal.
    if (rows.isEmpty() && !_allowsEmptySelection)
        return showSelection(_selectedRows, currentIndex().row());
    if (rows == _selectedRows)
        return;
    _selectedRows = std::move(rows);
    Q_EMIT selectedRowsChanged();
}

// A row's shape depends on its neighbours, and Qt's own answer takes time for each range.
QRegion TableView::visualRegionForSelection(const QItemSelection&) const
{
    return viewport()->rect();
}

QItemSelectionModel::SelectionFlags TableView::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // Qt moves only the focus with Ctrl held. Here a key that goes to a row selects it, so that what the user looks at
    // is what Delete acts on.
    if (event && event->type() == QEvent::KeyPress) {
        const auto modifiers = static_cast<const QKeyEvent*>(event)->modifiers();
        // With Shift as well, the choice is left to Qt.
        if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::ShiftModifier))
            return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return QTableView::selectionCommand(index, event);
}

// Home and End go to the first and last row and stay in the column, whatever the modifiers: End in
// a table of 100 rows goes to row 99. With no current cell Qt decides.
QModelIndex TableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int section = currentIndex().column();
    if (section >= 0 && (action == MoveHome || action == MoveEnd))
        return _model->index(action == MoveHome ? 0 : numberOfRows() - 1, section);
    return QTableView::moveCursor(action, modifiers);
}

} // namespace Loom
