#pragma once

#include <Loom/TableColumn.h>
#include <Loom/TableHeaderView.h>

namespace OrvUIObjects {

enum class ColumnVisibility { Visible, Hidden };

/// The header of an objects table. Its context menu lists the columns, with a mark on those that are visible.
class HeaderView final : public Loom::TableHeaderView {
    Q_OBJECT

public:
    void showColumnMenu(const QPoint& globalPosition);

Q_SIGNALS:
    /// The user wants the column to become so; the header itself changes nothing.
    void columnVisibilityChosen(Loom::TableColumn* column, OrvUIObjects::ColumnVisibility visibility);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void handleItem(Loom::TableColumn& column);
};

} // namespace OrvUIObjects
