#pragma once

#include "CellRegistration.h"
#include "ColumnConfiguration.h"
#include "TableHeaderView.h"
#include "TableRow.h"

#include <Keel/IndexSet.h>
#include <Keel/Weak.h>

#include <QPointer>
#include <QTableView>

namespace Loom {

class TableModel;

/// Where a table gets its rows. It is asked only about cells that are on screen.
class TableViewDataSource : public virtual Keel::WeaklyReferenced {
public:
    virtual int numberOfRows() const = 0;
    /// From dequeueConfiguredReusableCell(); null leaves the cell empty.
    virtual ReusableTableCellView* cell(int row, const TableColumn& column) = 0;
    virtual void paintRow(QPainter& painter, const TableRow& row) { paintStandardRow(painter, row); }
};

/// A table of painted cells that stays quick at a million rows. It selects whole rows, and scrolls by itself.
///
/// A cell is edited after a click in a row that was already selected, a double click, Return or F2. A button cell acts
/// on a click, Return or Space. In this class a column's index is its place on screen, hidden columns counted.
/// Use the members below, not QTableView's for models, selections and columns.
class TableView : public QTableView {
    Q_OBJECT

public:
    enum class Style {
        /// Columns of their own widths.
        Plain,
        /// A list: the last column takes the width that is left.
        Inset,
        /// A list on a sidebar, without a background of its own.
        SourceList,
    };

    struct Location {
        int row = 0;
        int column = 0;

        bool operator==(const Location&) const = default;
    };

    explicit TableView(Style style = Style::Plain);
    ~TableView() override;

    TableViewDataSource* dataSource() const { return _dataSource.get(); }
    /// The table counts the rows when it is first shown or reloaded, not here.
    void setDataSource(TableViewDataSource* dataSource);

    /// Takes ownership; null for a table without a header. Set it before adding columns.
    void setHeaderView(TableHeaderView* header);
    /// Of every row; 26 unless set.
    void setRowHeight(int height);
    using QTableView::rowHeight;

    /// In the order on screen.
    TableColumns tableColumns() const;
    void addColumns(const TableColumns& columns);
    /// Forgets the sort order too.
    void removeAllColumns();
    std::optional<int> indexOfColumn(const ItemIdentifier& identifier) const;
    /// Reports nothing.
    void setTableColumnHidden(TableColumn& column, bool isHidden);
    ColumnConfiguration columnConfiguration() const { return ColumnConfiguration::fromColumns(tableColumns()); }

    const std::vector<SortDescriptor>& sortDescriptors() const { return _sortDescriptors; }
    /// Shows the chevron of the first; reports nothing.
    void setSortDescriptors(std::vector<SortDescriptor> descriptors);

    /// As the table last counted them.
    int numberOfRows() const;
    /// Ends a pending edit, counts the rows again and repaints. Selected indexes that still exist stay selected.
    void reloadData();
    /// For a data source that has already changed. `removed` are indexes from before, `inserted` from after. The
    /// selection, the cell being edited and the rows on screen keep to their rows.
    void updateRows(const Keel::IndexSet& removed, const Keel::IndexSet& inserted);
    /// Repaints the row if it is on screen. Text that is being typed stays.
    void reloadRow(int row);

    /// Both are off and on unless set. Without empty selection the first row is selected whenever none would be.
    void setAllowsMultipleSelection(bool isAllowed);
    void setAllowsEmptySelection(bool isAllowed);
    bool allowsMultipleSelection() const { return selectionMode() == ExtendedSelection; }
    const Keel::IndexSet& selectedRowIndexes() const { return _selectedRows; }
    /// The first selected row.
    std::optional<int> safeSelectedRow() const;
    void selectRows(const Keel::IndexSet& rows);
    void scrollRowToVisible(int row);
    /// The rows on screen.
    Keel::IndexSet::Range visibleRows() const;

    /// Points and rectangles are in the coordinates of viewport(), as those of mouse events are.
    std::optional<Location> location(const QPoint& point) const;
    QRect cellRect(Location location) const;
    /// An invisible view laid over the cell, to show a menu or a popover at. The table has one, and moves it.
    QWidget* positioningView(Location location);
    /// The display text of the cell's content.
    QString cellText(Location location) const;

    /// False for a cell that cannot be edited.
    bool editCell(Location location);
    /// The field of the cell being edited.
    TextField* cellEditor() const { return _editor; }

    /// The room to the right of the last column belongs to the row.
    QModelIndex indexAt(const QPoint& point) const override;
    /// Qt would read every row to find a typed letter.
    void keyboardSearch(const QString&) override {}

Q_SIGNALS:
    /// When other rows are selected, by the user or by selectRows(), or selected rows have gone. Not when selected
    /// rows only move.
    void selectedRowsChanged();
    /// A double click or Return in a cell that is neither edited nor a button.
    void doubleAction(int row);
    /// After a click on the header of a column that can be sorted: one descriptor, turned round by a second click.
    void sortDescriptorsChanged(const std::vector<Loom::SortDescriptor>& descriptors);
    /// After the user has resized or moved a column.
    void columnConfigurationChanged(const Loom::ColumnConfiguration& configuration);

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

private:
    QModelIndex modelIndex(Location location) const;
    Location locationOf(const QModelIndex& index) const;

    void countRows();
    Keel::IndexSet allowedSelection(const Keel::IndexSet& rows, int fallbackRow) const;
    void showSelection(Keel::IndexSet rows, std::optional<int> currentRow);

    void columnWasResized(int section, int width);
    void reportColumnConfiguration();
    void sortBySection(int section);

    QRect contentRect(const QModelIndex& index) const;
    std::optional<Location> buttonAt(const QPoint& point) const;
    void paintRow(QPainter& painter, int row, const std::vector<int>& sections);

    bool performAction(Location location);
    void placeEditor();
    void editorDidStop(TextField::EndReason reason);
    bool isSecondClickIntoNewEditor(QObject* watched, QEvent* event);

    Style _style;
    TableModel* _model;                  // Owned by this view.
    QWidget* _positioningView = nullptr; // Owned by the viewport.
    Keel::Weak<TableViewDataSource> _dataSource;
    bool _hasCountedRows = false;
    /// Set while the table itself changes Qt's columns or selection, whose signals are then no news.
    bool _isUpdating = false;

    std::vector<SortDescriptor> _sortDescriptors;
    bool _isHeaderPressed = false;
    bool _hasUnreportedColumnChange = false;

    Keel::IndexSet _selectedRows;
    bool _allowsEmptySelection = true;
    bool _showsCurrentCell = false;

    std::optional<Location> _hoveredButton;
    std::optional<Location> _pressedButton;
    std::optional<Location> _cellToEditOnRelease;
    QPointer<TextField> _editor;
    bool _editorAwaitsSecondClick = false;
    Location _editedCell;
};

} // namespace Loom
