/*
 * Tells Qt how many rows and columns a table has and fetches cells through a callback, holding no
 * cell contents itself. Each change of size runs between Qt's begin and end calls, with the member
 * changed in between, so that attached views see the old size before and the new one after. Both
 * counts are zero under a valid parent, since a table has no children.
 */
#include "TableModel.h"

#include "CellDelegate.h"

#include <Loom/PlainText.h>

namespace Loom {

TableModel::TableModel(CellSource cellSource, QObject* parent)
    : QAbstractTableModel(parent)
    , _cellSource(std::move(cellSource))
{}

void TableModel::addColumns(const TableColumns& columns)
{
    if (columns.empty())
        return;
    // Qt wants the first and last new section, both inclusive: with 2 columns, adding 3 announces
    // 2 to 4. An empty list would give a last before the first.
    beginInsertColumns({}, columnCount(), columnCount() + std::ssize(columns) - 1);
    _columns.insert(_columns.end(), columns.begin(), columns.end());
    endInsertColumns();
}

void TableModel::removeAllColumns()
{
    if (_columns.empty())
        return;
    beginRemoveColumns({}, 0, columnCount() - 1);
    _columns.clear();
    endRemoveColumns();
}

void TableModel::setRowCount(int count)
{
    if (count > _rowCount) {
        beginInsertRows({}, _rowCount, count - 1);
        _rowCount = count;
        endInsertRows();
    } else if (count < _rowCount) {
        // Going from 5 rows to 3 removes rows 3 to 4.
        beginRemoveRows({}, count, _rowCount - 1);
        _rowCount = count;
        endRemoveRows();
    }
}

ReusableTableCellView* TableModel::cell(const QModelIndex& index) const
{
    return index.isValid() ? _cellSource(index.row(), *_columns[index.column()]) : nullptr;
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _rowCount;
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::ssize(_columns);
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    return cellData([&] { return cell(index); }, role);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(_columns[section]->alignment);
    if (role == Qt::ToolTipRole)
        return plainToolTip(_columns[section]->title);
    return role == Qt::DisplayRole ? QVariant(_columns[section]->title) : QVariant();
}

} // namespace Loom
