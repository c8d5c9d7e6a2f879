#pragma once

#include <Loom/TableColumn.h>
#include <Loom/TableHeaderView.h>

#include <functional>

namespace OrvUIObjects {

enum class ColumnVisibility { Visible, Hidden };

/// The header of an objects table. Its context menu lists the columns, with a mark on those that are visible.
class HeaderView final : public Loom::TableHeaderView {
public:
    /// The user wants the column to become so; the header itself changes nothing.
    std::function<void(Loom::TableColumn&, ColumnVisibility)> onColumnVisibilty;

    void showColumnMenu(const QPoint& globalPosition);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void handleItem(Loom::TableColumn& column) const;
};

} // namespace OrvUIObjects
