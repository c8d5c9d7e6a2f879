#pragma once

#include "HeaderView.h"
#include "PropertyColumn.h"

#include <Loom/TableView.h>

namespace OrvUIObjects {

/// The table inside an ObjectsTableView: property columns, a header that hides them, and a right click on cells.
class ObjectsTable final : public Loom::TableView {
    Q_OBJECT

public:
    using Visibility = ColumnVisibility;

    struct Configuration {
        Loom::ItemIdentifier baseId;
        /// In the order on screen.
        PropertyColumns propertyColumns;
    };

    ObjectsTable();

    /// For a table in which objects are only picked: Return then belongs to the default button, even on a count.
    bool leavesReturnToWindow = false;

    const std::optional<Configuration>& configuration() const { return _configuration; }
    /// Replaces all columns.
    void setConfiguration(std::optional<Configuration> configuration);

    /// The cell that keys act on.
    std::optional<Location> currentLocation() const;

Q_SIGNALS:
    /// From the header's menu.
    void columnVisibilityChosen(Loom::TableColumn* column, OrvUIObjects::ColumnVisibility visibility);
    /// A right click on a cell, or the menu key on the current one. With Shift, or without a current cell, the key
    /// opens the header's menu instead.
    void rightClicked(Loom::TableView::Location location, const QContextMenuEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::optional<Configuration> _configuration;
    HeaderView* _header; // Owned by this view.
};

} // namespace OrvUIObjects
