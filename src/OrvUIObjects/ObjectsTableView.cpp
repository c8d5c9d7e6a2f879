/*
 * Shows the rows of a data source through an inner table, with a message laid over it when there
 * are none. Columns come from transition(), row changes from apply(), and cells and row
 * backgrounds from the cell provider. Objects are kept by row number so that drawing a row's cells
 * does not ask the source for each one. Whatever shifts or replaces rows must clear that store
 * before the table draws again, and the source must already hold the new rows by then.
 */
#include "ObjectsTableView.h"

#include "CellProvider.h"
#include "ColumnLayout.h"
#include "ObjectsTable.h"

#include <Keel/Fatal.h>
#include <Loom/Layout.h>
#include <OrvKit/CoreDataChanges.h>
#include <OrvKit/NSManagedObject+Validation.h>
#include <OrvUIControls/UtilsPresenting.h>
#include <OrvUIObjectsCore/UiInstructions.h>

#include <QContextMenuEvent>
#include <QScopedValueRollback>

namespace OrvUIObjects {

namespace {

/// More than the tallest screen shows.
constexpr size_t keptRowCount = 256;

} // namespace

ObjectsTableView::ObjectsTableView(std::shared_ptr<OrvUIControls::UtilsPresenting> utilsPresenter)
    : _utilsPresenter(std::move(utilsPresenter))
    , _cellProvider(makeCellProvider())
    , _table(new ObjectsTable)
    , _emptyMessage(new Loom::MessageView)
{
    _table->setDataSource(this);
    connect(_table, &Loom::TableView::selectedRowsChanged, this, [this] {
        // During a reload the selection is cleared on purpose, and the callers announce the
        // outcome themselves.
        if (!_isReloading)
            Q_EMIT selectionChanged(selectedObjects());
    });
    connect(_table, &Loom::TableView::sortDescriptorsChanged, this,
            [this](const std::vector<Loom::SortDescriptor>& requested) {
                std::vector<NSSortDescriptor> descriptors;
                descriptors.reserve(requested.size());
                for (const auto& [key, ascending] : requested)
                    descriptors.push_back({key, ascending});
                Q_EMIT sortDescriptorsChosen(descriptors);
            });
    connect(_table, &Loom::TableView::columnConfigurationChanged, this, &ObjectsTableView::columnConfigurationChanged);
    connect(_table, &ObjectsTable::columnVisibilityChosen, this,
            [this](Loom::TableColumn* column, ObjectsTable::Visibility visibility) {
                // The column is hidden first, so that the configuration announced next already
                // contains the change.
                _table->setTableColumnHidden(*column, visibility == ObjectsTable::Visibility::Hidden);
                Q_EMIT columnConfigurationChanged(_table->columnConfiguration());
            });
    connect(_table, &ObjectsTable::rightClicked, this, &ObjectsTableView::presentUtils);

    // Clicks and scrolling over the message reach the table beneath.
    _emptyMessage->setAttribute(Qt::WA_TransparentForMouseEvents);
    Loom::ovLayout(_table, this);
    // The top margin is the header's height, which leaves the header uncovered.
    Loom::ovLayout(_emptyMessage, this, {0, _table->horizontalHeader()->sizeHint().height(), 0, 0});
    setFocusProxy(_table);
    updateEmptyMessage();
}

ObjectsTableView::~ObjectsTableView() = default;

const ObjectsTableView::Options& ObjectsTableView::options() const
{
    return _cellProvider->options();
}

void ObjectsTableView::setOptions(const Options& options)
{
    _cellProvider->setOptions(options);
    // Cells already on screen were set up with the old options and have to be made again.
    _table->reloadData();
}

std::optional<ObjectsViewRequest> ObjectsTableView::request() const
{
    return _configuration ? std::optional(_configuration->request) : std::nullopt;
}

void ObjectsTableView::transition(std::optional<Configuration> configuration)
{
    // Noted before the reload clears the selection, so that the change is announced below just
    // when there was something to lose.
    const bool hadSelection = !_table->selectedRowIndexes().isEmpty();
    reloadWithoutSelection();
    // The old columns go before the new configuration arrives, so no cell is drawn with columns of
    // one entity and objects of another.
    _table->setConfiguration(std::nullopt);
    _configuration = std::move(configuration);
    if (_configuration) {
        const auto* entity = _configuration->request.entity();
        const auto sorting = _configuration->sortingEnabled() ? Sorting::Enabled : Sorting::Disabled;
        const auto columns = tableColumns(entity, _configuration->baseId, sorting);
        _table->setAllowsMultipleSelection(_configuration->allowsMultipleSelection);
        _table->setAccessibleName(entity->name());
        _table->setConfiguration(
            {{_configuration->baseId, laidOutColumns(columns, _configuration->columnConfiguration, options())}});
        // In a table for picking, Return is left to the window.
        _table->leavesReturnToWindow = !_configuration->isEditable;
        _cellProvider->setEditable(_configuration->isEditable);
    }
    updateEmptyMessage();
    // Sent last, when a listener that asks for the request or the selection already meets the new
    // state.
    if (hadSelection)
        Q_EMIT selectionChanged(ObjectList());
}

void ObjectsTableView::apply(const UiInstructionResult& result)
{
    const auto& instructions = result.instructions();
    // No instructions means that everything may have changed. The selection signal is sent even if
    // nothing was selected.
    if (!instructions) {
        reloadWithoutSelection();
        updateEmptyMessage();
        Q_EMIT selectionChanged(ObjectList());
        return;
    }

    if (!instructions->deletions.isEmpty() || !instructions->insertions.isEmpty()) {
        // A row may leave while its object lives on, and the table would drop what has been typed into it.
        if (const auto current = _table->currentLocation(); current && instructions->deletions.contains(current->row))
            Loom::endEditing(_table);
        // Kept objects are found by row number, and numbers shift: once row 2 is deleted, the
        // former row 3 answers to 2. The store is emptied before updateRows(), during which the
        // table may ask for cells.
        _objectsByRow.clear();
        updateEmptyMessage();
        _table->updateRows(instructions->deletions, instructions->insertions);
    }
    // Whichever cells have changed, so may the colour of their row. Only those in sight need drawing, and a save can
    // name a million.
    const auto [firstRow, endRow] = _table->visibleRows();
    // These rows are numbered as after the update, since the visible range is also read after it.
    const Keel::IndexSet reloaded = instructions->rowsToRedraw();
    for (int row = firstRow; row < endRow; ++row) {
        if (reloaded.contains(row))
            _table->reloadRow(row);
    }
}

// Redraws the visible rows whose objects were saved. It gathers the visible objects, keeps those
// that the report names, and then goes through the rows once more.
void ObjectsTableView::contextDidSave(const CoreDataChanges& changes)
{
    if (!dataSource)
        return;
    // The rows of deleted objects went when their deletion was announced. Only those in sight are looked for in the
    // lists, each read once.
    const auto [firstRow, endRow] = _table->visibleRows();
    // Sets make the membership tests cheap, and an object named in several lists is still redrawn
    // once per row.
    ObjectSet shown;
    for (int row = firstRow; row < endRow; ++row) {
        if (ObjectRef object = objectOfRow(row))
            shown.insert(std::move(object));
    }
    ObjectSet saved;
    std::ranges::copy_if(changes.insertions, std::inserter(saved, saved.end()),
                         [&](const ObjectRef& object) { return shown.contains(object); });
    for (const ObjectList* list : {&changes.updates.objects, &changes.saved}) {
        for (const auto& [object, index] : list->indexesOf(shown))
            saved.insert(object);
    }
    for (int row = firstRow; row < endRow; ++row) {
        if (saved.contains(objectOfRow(row)))
            _table->reloadRow(row);
    }
}

void ObjectsTableView::revealRow(int row)
{
    // Selected first, then scrolled to, and finally given the focus so that keys act in the table.
    _table->selectRows({row});
    _table->scrollRowToVisible(row);
    _table->setFocus();
}

ObjectList ObjectsTableView::selectedObjects() const
{
    // The source resolves the row numbers, so objects that are selected but out of sight are
    // included without passing through the kept rows.
    return dataSource ? dataSource->objectsAtIndexes(_table->selectedRowIndexes()) : ObjectList();
}

void ObjectsTableView::showSortDescriptors(const std::vector<NSSortDescriptor>& descriptors)
{
    std::vector<Loom::SortDescriptor> shown;
    shown.reserve(descriptors.size());
    for (const auto& [key, ascending] : descriptors)
        shown.push_back({key, ascending});
    _table->setSortDescriptors(std::move(shown));
}

void ObjectsTableView::setEmptyMessage(const Loom::MessageView::Configuration& message)
{
    _emptyMessage->setConfiguration(message);
}

int ObjectsTableView::numberOfRows() const
{
    // Counts afresh at every call, so the answer follows the source even before the table has been
    // told of a change.
    return dataSource ? dataSource->numberOfObjects() : 0;
}

Loom::ReusableTableCellView* ObjectsTableView::cell(int row, const Loom::TableColumn& column)
{
    const ObjectRef object = objectOfRow(row);
    // The cast holds because the table receives its columns from laidOutColumns(), which returns
    // property columns. A row that has gone gets no cell.
    return object ? _cellProvider->configureCell(object, static_cast<const PropertyColumn&>(column)) : nullptr;
}

void ObjectsTableView::paintRow(QPainter& painter, const Loom::TableRow& row)
{
    // A row without an object is left unpainted.
    if (const ObjectRef object = objectOfRow(row.index))
        _cellProvider->rowView(object).paint(painter, row);
}

// Supplies the provider with ways to make a row view, to give it the state of an object, and to
// report clicks on counts. The click handlers hold a QPointer, which turns null when this view is
// destroyed, so a late click is dropped.
std::unique_ptr<CellProvider> ObjectsTableView::makeCellProvider()
{
    return std::make_unique<CellProvider>(
        [] { return ObjectRowView(); },
        [](ObjectRowView& view, const ObjectRef& object) { view.snapshot = OrvKit::stateSnapshot(object); },
        // The cells keep copies of these, which may outlive this view.
        [view = QPointer(this)](const ObjectRef& object, const NSRelationshipDescription* relationship) {
            if (view)
                Q_EMIT view->relationshipChosen(RelationshipAction{object, relationship});
        },
        [view = QPointer(this)](const ObjectRef& object, const NSFetchedPropertyDescription* property) {
            if (view && view->_configuration)
                Q_EMIT view->fetchedPropertyChosen(object, property);
        });
}

// Returns the object of a row, from the store if it is there and otherwise from the source. Null
// means that the row is past the end.
ObjectRef ObjectsTableView::objectOfRow(int row)
{
    if (const auto kept = _objectsByRow.find(row); kept != _objectsByRow.end())
        return kept->second;
    // While it follows a change, the table may still ask about a row that has gone.
    if (row >= numberOfRows())
        return nullptr;
    // Emptied as a whole when full: with 256 rows kept, asking for another clears them and leaves
    // just the new one. Rows still in sight are fetched again when next asked for.
    if (_objectsByRow.size() == keptRowCount)
        _objectsByRow.clear();
    Keel::precondition(bool(dataSource), "The objects table has no data source");
    return _objectsByRow[row] = dataSource->objectAtIndex(row);
}

// Starts the table over with nothing selected and without a selection signal of its own; the
// callers send one where it is due.
void ObjectsTableView::reloadWithoutSelection()
{
    // Restores the earlier value on every way out of the method.
    const QScopedValueRollback silence(_isReloading, true);
    _table->selectRows({});
    // Has to precede reloadData(), or the new cells would show objects of the old rows.
    _objectsByRow.clear();
    _table->reloadData();
}

void ObjectsTableView::updateEmptyMessage()
{
    // Without a configuration there is neither table content nor message. An empty result alone
    // brings the message up.
    _emptyMessage->setVisible(_configuration && numberOfRows() == 0);
}

void ObjectsTableView::presentUtils(Loom::TableView::Location location, const QEvent* event)
{
    // The location counts columns as they stand on screen, and at() throws on a position outside
    // the list.
    const auto& column = static_cast<const PropertyColumn&>(*_table->tableColumns().at(location.column));
    const auto request = std::make_shared<OrvUIControls::UtilsRequest>(objectOfRow(location.row), column.property());
    // The cell's rectangle is given relative to the viewport, so the two are passed together.
    _utilsPresenter->presetUtils(request, {_table->viewport(), _table->cellRect(location)}, event);
}

} // namespace OrvUIObjects
