/*
 * Presents the tree of a data source to Qt as an item model. Each index points to a Node, and the
 * nodes are created level by level when rowCount() first asks for them. A node leads to its index
 * path through its parents, and the data source is asked by that path. Nodes stay at their address
 * until reload() drops them all, which the pointers in the indexes rely on.
 */
#include "OutlineModel.h"

#include "CellDelegate.h"

namespace Loom {

OutlineModel::OutlineModel(const TableColumn& column, QObject* parent)
    : QAbstractItemModel(parent)
    , _column(column)
{}

void OutlineModel::reload()
{
    beginResetModel();
    // The new root has not been counted, so the next rowCount() asks the data source again. Old
    // nodes go between the two reset calls, because Qt gives up its indexes there.
    _root = {};
    endResetModel();
}

IndexPath OutlineModel::path(const QModelIndex& index) const
{
    IndexPath path;
    // Stops at the root, which alone has no parent, so an invalid index gives an empty path. The
    // third child of the second top item gives 1, 2.
    for (const Node* step = &node(index); step->parent; step = step->parent)
        path.insert(path.begin(), step->row);
    return path;
}

QModelIndex OutlineModel::index(const IndexPath& path) const
{
    QModelIndex found;
    for (const int row : path) {
        // Counts the children on the way, so a path works before its parents were ever expanded. A
        // row out of range ends in an invalid index.
        found = index(row, 0, found);
        if (!found.isValid())
            break;
    }
    return found;
}

bool OutlineModel::isGroup(const QModelIndex& index) const
{
    return node(index).parent == &_root && dataSource && dataSource->isGroupItem({index.row()});
}

ReusableTableCellView* OutlineModel::cell(const QModelIndex& index) const
{
    return index.isValid() && dataSource ? dataSource->cell(path(index), _column) : nullptr;
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex() calls rowCount(), which fills the children before they are accessed here.
    return hasIndex(row, column, parent) ? createIndex(row, column, &node(parent).children[row]) : QModelIndex();
}

QModelIndex OutlineModel::parent(const QModelIndex& child) const
{
    const Node* parent = node(child).parent;
    return parent && parent != &_root ? createIndex(parent->row, 0, parent) : QModelIndex();
}

int OutlineModel::rowCount(const QModelIndex& parent) const
{
    Node& item = node(parent);
    // Marked before the data source is asked, so a nested call does not count again. Without a
    // data source the item stays childless until the next reload().
    if (!std::exchange(item.hasCountedChildren, true) && dataSource) {
        for (int row = 0, count = dataSource->numberOfChildren(path(parent)); row < count; ++row)
            item.children.push_back({&item, row});
    }
    return std::ssize(item.children);
}

// The keyboard skips a disabled item.
Qt::ItemFlags OutlineModel::flags(const QModelIndex& index) const
{
    return isGroup(index) ? Qt::NoItemFlags : QAbstractItemModel::flags(index);
}

QVariant OutlineModel::data(const QModelIndex& index, int role) const
{
    return cellData([&] { return cell(index); }, role);
}

OutlineModel::Node& OutlineModel::node(const QModelIndex& index) const
{
    return index.isValid() ? *static_cast<Node*>(index.internalPointer()) : _root;
}

} // namespace Loom
