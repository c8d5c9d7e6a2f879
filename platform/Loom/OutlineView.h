#pragma once

#include "CellRegistration.h"

#include <Keel/Weak.h>

#include <QTreeView>

#include <set>

namespace Loom {

class OutlineModel;

/// Where an item is in an outline: its index among its siblings, for each level from the top. Empty for the root.
using IndexPath = std::vector<int>;

/// Where an outline gets its items. Children are asked for only when they are needed.
class OutlineViewDataSource : public virtual Keel::WeaklyReferenced {
public:
    virtual int numberOfChildren(const IndexPath& item) const = 0;
    /// From dequeueConfiguredReusableCell(); null leaves the cell empty.
    virtual ReusableTableCellView* cell(const IndexPath& item, const TableColumn& column) = 0;
    /// A heading at the top level: it cannot be selected, is always expanded, and does not indent its children.
    virtual bool isGroupItem(const IndexPath&) const { return false; }
};

/// A tree of painted cells in one column, without a header. Each row is as high as its content asks, and at most one
/// is selected. It scrolls by itself. Use the members below, not QTreeView's for models and selections.
class OutlineView : public QTreeView {
    Q_OBJECT

public:
    enum class Style {
        Inset,
        /// On a sidebar, without a background of its own.
        SourceList,
    };

    explicit OutlineView(Style style = Style::Inset);

    /// What the data source is handed.
    TableColumn column;

    /// The outline asks for its items at the next reloadData().
    void setDataSource(OutlineViewDataSource* dataSource);
    /// Paths that still exist stay expanded and selected.
    void reloadData();

    std::optional<IndexPath> selectedItem() const;
    /// Expands the item's parents and scrolls to it.
    void selectItem(const std::optional<IndexPath>& item);

    void expandItem(const IndexPath& item);
    /// For QTreeView's members that take an index. Invalid for a path that does not exist.
    QModelIndex modelIndex(const IndexPath& item) const;

Q_SIGNALS:
    /// When another item or none is selected, by the user or by selectItem(); not by reloadData().
    void selectedItemChanged();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    OutlineModel* _model; // Owned by this view.
    std::set<IndexPath> _expandedItems;
    bool _isReloading = false;
};

} // namespace Loom
