/*
 * Declares the lazy tree between an OutlineView's data source and Qt. It stays empty until
 * reload() is called, and the data source should be set by then.
 */
#pragma once

#include <Keel/Weak.h>
#include <Loom/OutlineView.h>

#include <QAbstractItemModel>

namespace Loom {

/// The items of an OutlineView, for Qt. It counts an item's children when they are first asked for.
class OutlineModel final : public QAbstractItemModel {
public:
    OutlineModel(const TableColumn& column, QObject* parent);

    // Weak, so the model does not keep its data source alive; the methods check it before use.
    Keel::Weak<OutlineViewDataSource> dataSource;

    void reload();

    IndexPath path(const QModelIndex& index) const;
    QModelIndex index(const IndexPath& path) const;
    bool isGroup(const QModelIndex& index) const;
    ReusableTableCellView* cell(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex&) const override { return 1; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // Children hold pointers to their parent, so a node must not move once its children are
    // counted.
    struct Node {
        Node* parent = nullptr;
        int row = 0;
        bool hasCountedChildren = false;
        std::vector<Node> children;
    };

    Node& node(const QModelIndex& index) const;

    // A reference, so the column has to outlive the model.
    const TableColumn& _column;
    // Mutable because const methods fill the tree. Marked as counted, it has no rows before the
    // first reload().
    mutable Node _root{.hasCountedChildren = true};
};

} // namespace Loom
