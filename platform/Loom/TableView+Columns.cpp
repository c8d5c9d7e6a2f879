/*
 * Keeps the model's columns, Qt's header sections and the sort chevron in step, and tells the
 * owner when the user changes them. The model and the header's signals count by section, the order
 * of adding, whereas indexes handed out count places on screen; logicalIndex() leads from one to
 * the other. Widths and hiding set from code run under _isUpdating, so that columnWasResized()
 * does not take them for the user's. Changes that come while the left button is down on the header
 * wait until eventFilter() sees the release.
 */
#include "TableView.h"
#include "table/TableModel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace Loom {

void TableView::setHeaderView(TableHeaderView* header)
{
    if (!header) {
        horizontalHeader()->hide();
        return;
    }
    setHorizontalHeader(header);
    header->setStretchLastSection(_style != Style::Plain);
    // Mouse events of a header go to its viewport, the widget that eventFilter() compares with.
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, &TableView::sortBySection);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int section, int, int width) { columnWasResized(section, width); });
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        endEditing(this);
        reportColumnConfiguration();
    });
}

TableColumns TableView::tableColumns() const
{
    TableColumns columns;
    // Goes by place, not by section: columns added as A, B, C with C dragged to the front come out
    // as C, A, B.
    for (int place = 0; place < _model->columnCount(); ++place)
        columns.push_back(_model->columns()[horizontalHeader()->logicalIndex(place)]);
    return columns;
}

void TableView::addColumns(const TableColumns& columns)
{
    const QScopedValueRollback updating(_isUpdating, true);
    // The count before the addition is the first new section: with 3 columns there, two more
    // become sections 3 and 4.
    int section = _model->columnCount();
    _model->addColumns(columns);
    for (const auto& column : columns) {
        setColumnWidth(section, column->width);
        setColumnHidden(section++, column->isHidden);
    }
    // Qt's selection ranges end at the last column, so they are built anew to take in the added
    // ones. Rows selected while there were no columns are shown here for the first time.
    showSelection(_selectedRows, currentIndex().row());
    // The descriptors may have been set before the column that they sort by was there.
    setSortDescriptors(_sortDescriptors);
}

void TableView::removeAllColumns()
{
    endEditing(this);
    const QScopedValueRollback updating(_isUpdating, true);
    // Under _isUpdating this leaves _selectedRows alone, so that addColumns() can show the same
    // rows again.
    selectionModel()->clear();
    _model->removeAllColumns();
    setSortDescriptors({});
}

std::optional<int> TableView::indexOfColumn(const ItemIdentifier& identifier) const
{
    const TableColumns columns = tableColumns();
    const auto found = std::ranges::find(columns, identifier, &TableColumn::identifier);
    return found == columns.end() ? std::nullopt : std::optional<int>(found - columns.begin());
}

void TableView::setTableColumnHidden(TableColumn& column, bool isHidden)
{
    endEditing(this);
    const QScopedValueRollback updating(_isUpdating, true);
    column.isHidden = isHidden;
    if (const auto place = indexOfColumn(column.identifier))
        setColumnHidden(horizontalHeader()->logicalIndex(*place), isHidden);
    // Keys must not go on acting on a cell that cannot be seen.
    if (const QModelIndex current = currentIndex(); current.isValid() && isColumnHidden(current.column())) {
        // With no current index, showSelection() takes the column at the left edge instead of the
        // hidden one.
        selectionModel()->clearCurrentIndex();
        showSelection(_selectedRows, current.row());
    }
    viewport()->update();
}

void TableView::setSortDescriptors(std::vector<SortDescriptor> descriptors)
{
    _sortDescriptors = std::move(descriptors);
    const auto& columns = _model->columns();
    const auto sorted = std::ranges::find_if(columns, [this](const auto& column) {
        return !_sortDescriptors.empty() && column->sortDescriptorPrototype
               && column->sortDescriptorPrototype->key == _sortDescriptors.front().key;
    });
    // The place in columns() is the section number that the header expects; -1 takes the chevron
    // away.
    if (sorted == columns.end())
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    else
        horizontalHeader()->setSortIndicator(
            sorted - columns.begin(), _sortDescriptors.front().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// It watches the header, where a drag is reported once when it is over, and the cell editor.
bool TableView::eventFilter(QObject* watched, QEvent* event)
{
    if (isSecondClickIntoNewEditor(watched, event))
        return true;
    const bool isPress = event->type() == QEvent::MouseButtonPress;
    if ((isPress || event->type() == QEvent::MouseButtonRelease) && watched == horizontalHeader()->viewport()) {
        // Set before the report below, which holds back for as long as this is true.
        _isHeaderPressed = isPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        if (_hasUnreportedColumnChange)
            reportColumnConfiguration();
    }
    return QTableView::eventFilter(watched, event);
}

void TableView::columnWasResized(int section, int width)
{
    // Qt reports a section that is being hidden as resized to 0. Storing that would lose the width
    // it should have when shown again.
    if (_isUpdating || _style != Style::Plain || width == 0)
        return;
    _model->columns()[section]->width = width;
    placeEditor();
    viewport()->update();
    reportColumnConfiguration();
}

// During a drag this only notes that something changed: a column pulled from 100 to 140 may pass
// here many times, yet one signal follows on release.
void TableView::reportColumnConfiguration()
{
    _hasUnreportedColumnChange = _isHeaderPressed;
    if (!_isHeaderPressed)
        Q_EMIT columnConfigurationChanged(columnConfiguration());
}

void TableView::sortBySection(int section)
{
    auto descriptor = _model->columns()[section]->sortDescriptorPrototype;
    if (!descriptor) {
        // The header has moved its chevron there by itself.
        setSortDescriptors(_sortDescriptors);
        return;
    }
    endEditing(this);
    // The first click sorts in the prototype's direction, the next on the same column in the
    // opposite one of what is shown now.
    if (!_sortDescriptors.empty() && _sortDescriptors.front().key == descriptor->key)
        descriptor->ascending = !_sortDescriptors.front().ascending;
    setSortDescriptors({*descriptor});
    Q_EMIT sortDescriptorsChanged(std::vector{*descriptor});
}

} // namespace Loom
