/*
 * Joins a coordinator, which fetches and keeps the objects, to a table view, which shows them.
 * Commands and change reports go to the coordinator, and the result it returns goes through
 * apply() to the table. The table in turn reads its rows back through the private data source
 * methods. The coordinator must therefore be up to date before the table is told anything. Typing
 * is ended before a filter, a sort, a refresh or a new configuration.
 */
#include "ObjectsController.h"

#include <Keel/Fatal.h>
#include <OrvUIControls/UtilsProvider.h>
#include <OrvUIObjectsCore/Coordinator.h>
#include <OrvUIObjectsCore/NSEntityDescription+Search.h>

namespace OrvUIObjects {

namespace {

// A failure goes first, since it explains an empty table better than a filter that is set as well.
Loom::MessageView::Configuration emptyMessage(const Coordinator& coordinator)
{
    if (const auto& reason = coordinator.fetchFailure())
        return {"The objects could not be fetched.\n" + *reason, "exclamationmark.triangle.fill", {}};
    if (coordinator.isFiltered())
        return {"No Matching Objects", "magnifyingglass", {}};
    return {"No Objects", "cube", {}};
}

} // namespace

ObjectsController::ObjectsController() = default;

ObjectsController::~ObjectsController()
{
    // Done in the destructor's body, while the members and overrides that a data source call would
    // need still exist.
    dropWeakReferences();
}

void ObjectsController::setOptions(const ObjectsTableView::Options& options)
{
    _options = options;
    if (isViewLoaded())
        _objectsView->setOptions(options);
}

void ObjectsController::setUtilsProvider(const std::shared_ptr<OrvUIControls::UtilsProviding>& provider)
{
    _utilsProvider = provider;
    if (isViewLoaded())
        _objectsView->utilsProvider = provider;
}

ObjectList ObjectsController::selectedObjects() const
{
    return table().selectedObjects();
}

std::optional<ObjectsViewRequest> ObjectsController::request() const
{
    return table().request();
}

void ObjectsController::applyFilter(const std::optional<QString>& text)
{
    Keel::precondition(_coordinator != nullptr, "The objects table cannot be filtered before it is configured");
    // What is being typed counts for the search.
    Loom::endEditing(&table());
    // The request has a value here, because a coordinator comes from a configuration, which
    // transition() has also given to the table. An always true predicate stands for no filter.
    apply(_coordinator->applyPredicate(text && !text->isEmpty()
                                           ? OrvUIObjectsCore::searchPredicate(request()->entity(), *text)
                                           : NSPredicate::truePredicate()));
}

void ObjectsController::insertObject()
{
    // Keeps the new object until the next contextDidChange(), which finds its row.
    if (_coordinator)
        _insertedObject = _coordinator->addObject();
}

void ObjectsController::deleteObjects()
{
    if (_coordinator)
        _coordinator->deleteObjects(selectedObjects());
}

void ObjectsController::refresh()
{
    if (!_coordinator)
        return;
    // What is being typed counts for the fetch.
    Loom::endEditing(&table());
    apply(_coordinator->refresh());
}

void ObjectsController::contextDidChange(const CoreDataChanges& changes)
{
    // The rows are updated first, so that the new object's row exists when it is looked up below.
    if (showsRows())
        apply(_coordinator->contextDidChange(changes));
    // Called even when no rows are shown, so that the kept object is let go and a later report
    // does not reveal it.
    revealInsertedObject();
}

void ObjectsController::contextDidSave(const CoreDataChanges& changes)
{
    if (showsRows())
        apply(_coordinator->contextDidSave(changes));
}

void ObjectsController::loadView()
{
    _objectsView = setView(new ObjectsView(std::make_shared<OrvUIControls::UtilsProvider>()));
}

void ObjectsController::viewDidLoad()
{
    ViewController::viewDidLoad();
    _objectsView->utilsProvider = utilsProvider();
    // The data source is a private base, so the conversion has to be made inside this class. Until
    // there is a coordinator it reports zero rows.
    table().dataSource = static_cast<ObjectsDataSource*>(this);
    connect(&table(), &ObjectsTableView::relationshipChosen, this, &ObjectsController::relationshipChosen);
    connect(&table(), &ObjectsTableView::fetchedPropertyChosen, this, &ObjectsController::fetchedPropertyChosen);
    connect(&table(), &ObjectsTableView::columnConfigurationChanged, this,
            &ObjectsController::columnConfigurationChanged);
    connect(&table(), &ObjectsTableView::selectionChanged, this, &ObjectsController::selectionChanged);
    connect(&table(), &ObjectsTableView::sortDescriptorsChosen, this, &ObjectsController::applySortDescriptors);
    _objectsView->setOptions(_options);
}

ObjectRef ObjectsController::objectAtIndex(int index) const
{
    Keel::precondition(_coordinator != nullptr, "The objects table has no rows before it is configured");
    return _coordinator->fetchedObject(index);
}

ObjectList ObjectsController::objectsAtIndexes(const Keel::IndexSet& indexes) const
{
    // An empty list, not a failure, without a configuration or after a failed fetch.
    return showsRows() ? _coordinator->objects().objectsAt(indexes) : ObjectList();
}

int ObjectsController::numberOfObjects() const
{
    // Zero rows in these cases also keeps the table from asking objectAtIndex(), which insists on
    // a coordinator.
    return showsRows() ? _coordinator->numberOfFetchedObjects() : 0;
}

ObjectsTableView& ObjectsController::table() const
{
    Keel::precondition(isViewLoaded(), "The view of the objects controller is not loaded");
    return _objectsView->table();
}

bool ObjectsController::showsRows() const
{
    return _coordinator && !_coordinator->fetchFailure();
}

void ObjectsController::applyConfiguration()
{
    // The order matters. Typing ends while the old coordinator still answers for the rows; the new
    // one fetches before transition() counts them; sort order and message follow once the new
    // columns are in place.
    Loom::endEditing(&table());
    _coordinator = configuration() ? configuration()->request.makeCoordinator() : nullptr;
    if (_coordinator)
        _coordinator->refetch();
    table().transition(configuration());
    if (_coordinator)
        showFetchState();
}

void ObjectsController::applySortDescriptors(const std::vector<NSSortDescriptor>& descriptors)
{
    Loom::endEditing(&table());
    if (_coordinator)
        apply(_coordinator->applySortDescriptors(descriptors));
}

void ObjectsController::apply(const std::optional<UiInstructionResult>& result)
{
    if (!result)
        return;
    // A result without instructions means a complete reload, for which the sort order and the
    // empty message may have changed. Results with instructions leave both alone.
    if (!result->instructions())
        showFetchState();
    table().apply(*result);
}

void ObjectsController::revealInsertedObject()
{
    // Otherwise the new row would appear out of sight, and the user would insert again and again.
    const ObjectRef inserted = std::exchange(_insertedObject, nullptr);
    // An object that has no row, for instance because the filter leaves it out, is not revealed.
    const auto row = inserted && showsRows() ? _coordinator->firstIndex(inserted) : std::nullopt;
    if (!row)
        return;
    table().revealRow(*row);
}

void ObjectsController::showFetchState()
{
    table().showSortDescriptors(_coordinator->effectiveSortDescriptors());
    table().setEmptyMessage(emptyMessage(*_coordinator));
}

} // namespace OrvUIObjects
