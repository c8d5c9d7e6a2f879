/*
 * Builds a context menu with a checkable item for each column of the parent table and answers a
 * choice with a signal, leaving the hiding to whoever listens.
 */
#include "HeaderView.h"

#include <Loom/MenuItem.h>
#include <Loom/TableView.h>

#include <QContextMenuEvent>
#include <QMenu>

namespace OrvUIObjects {

void HeaderView::showColumnMenu(const QPoint& globalPosition)
{
    const auto* table = dynamic_cast<Loom::TableView*>(parentWidget());
    if (!table || table->tableColumns().empty())
        return;

    auto menu = std::make_unique<QMenu>();
    for (const auto& column : table->tableColumns()) {
        auto* item = Loom::addItem(*menu, column->title);
        // Captures a copy of the pointer, since the loop's reference ends with each pass.
        connect(item, &Loom::MenuItem::actionTriggered, table, [this, column] { handleItem(*column); });
        item->setCheckable(true);
        item->setChecked(!column->isHidden);
    }
    Loom::popUpContextMenu(std::move(menu), globalPosition, this);
}

void HeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    showColumnMenu(event->globalPos());
}

void HeaderView::handleItem(Loom::TableColumn& column)
{
    // Asks for the opposite of the state at the moment of choosing.
    Q_EMIT columnVisibilityChosen(&column, column.isHidden ? ColumnVisibility::Visible : ColumnVisibility::Hidden);
}

} // namespace OrvUIObjects
