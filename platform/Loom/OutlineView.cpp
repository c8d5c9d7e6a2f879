/*
 * Keeps a tree's expansion and selection as index paths, so that both can be put back after the
 * model reloads. The expanded and collapsed signals keep the set of paths current, and
 * reloadData() replays it. While a reload runs, a flag stops selectionChanged() from reporting.
 * Painting goes through drawRow(), which draws the highlight and chevron itself and leaves the
 * content to the delegate.
 */
#include "OutlineView.h"

#include "TableRow.h"
#include "look/Drawing.h"
#include "table/CellDelegate.h"
#include "table/OutlineModel.h"

#include <QScopedValueRollback>
#include <QScrollBar>

namespace Loom {

OutlineView::OutlineView(Style style)
    : _model(new OutlineModel(column, this))
{
    setUpListView(*this, style == Style::SourceList ? ListBackground::None : ListBackground::Content);
    setHeaderHidden(true);
    setIndentation(14);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by pixels would measure every row.
    setVerticalScrollMode(ScrollPerItem);
    setItemDelegate(new CellDelegate([this](const QModelIndex& index) { return _model->cell(index); }, this));
    setModel(_model);

    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { _expandedItems.insert(_model->path(index)); });
    // The path is erased before a group is expanded again, because that expansion emits
    // expanded(), which inserts the path anew. In the other order the group would be missing from
    // the set.
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        _expandedItems.erase(_model->path(index));
        if (_model->isGroup(index))
            expand(index);
    });
}

void OutlineView::setDataSource(OutlineViewDataSource* dataSource)
{
    _model->dataSource = dataSource;
}

void OutlineView::reloadData()
{
    // Set until the function returns, so neither the reset nor the reselection below emits
    // selectedItemChanged(). An owner that must know whether the selection survived asks
    // selectedItem() afterwards.
    const QScopedValueRollback reloading(_isReloading, true);
    const auto selected = selectedItem();
    const int offset = verticalScrollBar()->value();
    _model->reload();

    bool hasGroups = false;
    for (int row = 0; row < _model->rowCount({}); ++row) {
        if (_model->isGroup(modelIndex({row}))) {
            hasGroups = true;
            _expandedItems.insert({row});
        }
    }
    setRootIsDecorated(!hasGroups);
    // The set is emptied first and refilled by the expanded() signals. A path that no longer
    // exists gives an invalid index, which expands nothing, and so drops out.
    for (const IndexPath& item : std::exchange(_expandedItems, {}))
        expandItem(item);

    // The scroll bar needs the new layout's range before it can take the old offset. The offset
    // comes last because setting the current index can scroll too.
    executeDelayedItemsLayout();
    if (selected)
        selectionModel()->setCurrentIndex(modelIndex(*selected), QItemSelectionModel::ClearAndSelect);
    verticalScrollBar()->setValue(offset);
}

std::optional<IndexPath> OutlineView::selectedItem() const
{
    const QItemSelection selection = selectionModel()->selection();
    return selection.isEmpty() ? std::nullopt : std::optional(_model->path(selection.first().topLeft()));
}

void OutlineView::selectItem(const std::optional<IndexPath>& item)
{
    const QModelIndex index = item ? modelIndex(*item) : QModelIndex();
    // Without an item the index is invalid: it has no parents to expand, and ClearAndSelect then
    // just clears the selection.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void OutlineView::expandItem(const IndexPath& item)
{
    expand(modelIndex(item));
}

QModelIndex OutlineView::modelIndex(const IndexPath& item) const
{
    return _model->index(item);
}

void OutlineView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool isSelected = selectionModel()->isSelected(index);
    const bool isEmphasized = isSelected && hasFocus();
    // The highlight spans the viewport less the inset on both sides, whatever the item's depth.
    // Only the cell's rectangle below follows the indentation.
    const QRect row(TableRow::inset, option.rect.top(), viewport()->width() - 2 * TableRow::inset,
                    option.rect.height());
    if (isSelected)
        drawRounded(*painter, row, controlRadius, isEmphasized ? Colors::accent() : Colors::pressedOverlay());
    else if (hasKeyboardFocus(*this) && index == currentIndex())
        drawFocusRing(*painter, row);

    QStyleOptionViewItem cell;
    cell.rect = visualRect(index).adjusted(TableRow::inset + 2, 0, -TableRow::inset, 0);
    // The delegate sees a selected cell only when the accent fill is behind it. A selected row in
    // an unfocused view is painted as an ordinary cell over the grey overlay.
    cell.state.setFlag(QStyle::State_Selected, isEmphasized);
    if (_model->hasChildren(index) && !_model->isGroup(index)) {
        drawChevron(*painter, QPointF(cell.rect.left() - 4, QRectF(row).center().y()),
                    isExpanded(index) ? Qt::DownArrow : Qt::RightArrow,
                    isEmphasized ? Colors::selectedText() : Colors::secondaryLabel());
    }
    itemDelegate()->paint(painter, cell, index);
}

void OutlineView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    viewport()->update();
    if (!_isReloading)
        Q_EMIT selectedItemChanged();
}

} // namespace Loom
