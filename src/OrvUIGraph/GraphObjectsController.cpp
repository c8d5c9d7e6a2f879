/*
 * Wraps an objects table as a page and passes it the commands, filters and context changes that
 * the page receives. showsTable() guards these calls, so they do nothing until there is both a
 * configuration and a loaded table view. applyConfiguration() turns the page's configuration into
 * the table's and then puts the stored filter back. The table's signals are relayed as the page's
 * own.
 */
#include "GraphObjectsController.h"

namespace OrvUIGraph {

GraphRequestRef GraphObjectsController::graphRequest() const
{
    return configuration() ? configuration()->request : nullptr;
}

ObjectList GraphObjectsController::selectedObjects() const
{
    return showsTable() ? _objectsController.selectedObjects() : ObjectList();
}

void GraphObjectsController::applyFilter(const std::optional<QString>& filter)
{
    // Stored before the check, so a filter that arrives too early is kept, and
    // applyConfiguration() hands it on once there is a table.
    _filterString = filter;
    if (showsTable())
        _objectsController.applyFilter(filter);
}

void GraphObjectsController::insertObject()
{
    // showsTable() must come first: it establishes that configuration() may be dereferenced.
    if (showsTable() && configuration()->request->allowsInsertionNow())
        _objectsController.insertObject();
}

void GraphObjectsController::deleteObjects()
{
    if (showsTable())
        _objectsController.deleteObjects();
}

void GraphObjectsController::refresh()
{
    if (showsTable())
        _objectsController.refresh();
}

void GraphObjectsController::contextDidChange(const CoreDataChanges& changes)
{
    if (showsTable())
        _objectsController.contextDidChange(changes);
}

void GraphObjectsController::contextDidSave(const CoreDataChanges& changes)
{
    if (showsTable())
        _objectsController.contextDidSave(changes);
}

void GraphObjectsController::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void GraphObjectsController::viewDidLoad()
{
    using OrvUIObjects::ObjectsController;
    connect(&_objectsController, &ObjectsController::relationshipChosen, this,
            &GraphObjectsController::relationshipChosen);
    connect(&_objectsController, &ObjectsController::fetchedPropertyChosen, this,
            &GraphObjectsController::fetchedPropertyChosen);
    connect(&_objectsController, &ObjectsController::columnConfigurationChanged, this,
            &GraphObjectsController::columnConfigurationChanged);
    connect(&_objectsController, &ObjectsController::selectionChanged, this, &GraphObjectsController::selectionChanged);
    // Shown after the connections are made, so that nothing the table reports from here on is
    // missed.
    _container->showChild(&_objectsController);
}

bool GraphObjectsController::showsTable() const
{
    return configuration() && _objectsController.isViewLoaded();
}

void GraphObjectsController::applyConfiguration()
{
    if (!showsTable())
        return;
    _objectsController.setConfiguration({{.baseId = configuration()->baseId,
                                          .request = configuration()->request->objectsViewRequest(),
                                          .columnConfiguration = configuration()->columnConfiguration,
                                          .isEditable = true,
                                          .allowsMultipleSelection = true}});
    // Comes after setConfiguration(), so that the filter acts on the new request. With no filter
    // stored, the table gets the configuration alone.
    if (_filterString)
        _objectsController.applyFilter(_filterString);
}

} // namespace OrvUIGraph
