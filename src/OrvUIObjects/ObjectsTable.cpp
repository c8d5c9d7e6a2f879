/*
 * Adds to the plain table a header with a column menu, and decides where the Return key and
 * context menu requests go. Cells are reported by their position on screen.
 */
#include "ObjectsTable.h"

#include <QContextMenuEvent>

namespace OrvUIObjects {

ObjectsTable::ObjectsTable()
    : _header(new HeaderView)
{
    setAllowsMultipleSelection(true);
    setHeaderView(_header);
    connect(_header, &HeaderView::columnVisibilityChosen, this, &ObjectsTable::columnVisibilityChosen);
}

void ObjectsTable::setConfiguration(std::optional<Configuration> configuration)
{
    removeAllColumns();
    _configuration = std::move(configuration);
    if (_configuration)
        addColumns({_configuration->propertyColumns.begin(), _configuration->propertyColumns.end()});
}

std::optional<ObjectsTable::Location> ObjectsTable::currentLocation() const
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return std::nullopt;
    // The model's column number becomes a position on screen: a column moved to the front is
    // reported as 0, whatever its number.
    return Location{index.row(), _header->visualIndex(index.column())};
}

void ObjectsTable::keyPressEvent(QKeyEvent* event)
{
    // An ignored key event travels on to the parent widget.
    if (leavesReturnToWindow && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        event->ignore();
    else
        TableView::keyPressEvent(event);
}

void ObjectsTable::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        // A click beyond the cells has no location and does nothing.
        if (const auto clicked = location(event->pos()))
            Q_EMIT rightClicked(*clicked, event);
        return;
    }

    const auto current = currentLocation();
    if (!current || event->modifiers().testFlag(Qt::ShiftModifier)) {
        _header->showColumnMenu(viewport()->mapToGlobal(QPoint()));
        return;
    }
    // Brings the cell into view before listeners place anything beside it.
    scrollTo(currentIndex());
    Q_EMIT rightClicked(*current, event);
}

} // namespace OrvUIObjects
