#include "GraphObjectsController.h"

#include <Keel/Callback.h>

namespace OrvUIGraph {

void GraphObjectsController::transition(Configuration configuration)
{
    _configuration = std::move(configuration);
    configureTable();
}

GraphRequestRef GraphObjectsController::graphRequest() const
{
    return _configuration ? _configuration->request : nullptr;
}

ObjectList GraphObjectsController::selectedObjects() const
{
    return showsTable() ? _objectsController.selectedObjects() : ObjectList();
}

void GraphObjectsController::applyFilter(const std::optional<QString>& filter)
{
    _filterString = filter;
    if (showsTable())
        _objectsController.applyFilter(filter);
}

void GraphObjectsController::insertObject()
{
    if (showsTable() && _configuration->request->allowsInsertionNow())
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
    _objectsController.onRelationship = Keel::forwardingTo(onRelationship);
    _objectsController.onColumnConfiguration = Keel::forwardingTo(onColumnConfiguration);
    _objectsController.onSelectionChanged = Keel::forwardingTo(onSelectionChanged);
    _container->showChild(&_objectsController);
    configureTable();
}

bool GraphObjectsController::showsTable() const
{
    return _configuration && _objectsController.isViewLoaded();
}

void GraphObjectsController::configureTable()
{
    if (!showsTable())
        return;
    _objectsController.setConfiguration({{.baseId = _configuration->baseId,
                                          .request = _configuration->request->objectsViewRequest(),
                                          .columnConfiguration = _configuration->columnConfiguration,
                                          .onFetchedProperty = _configuration->onFetchedProperty,
                                          .isEditable = true,
                                          .allowsMultipleSelection = true}});
    if (_filterString)
        _objectsController.applyFilter(_filterString);
}

} // namespace OrvUIGraph
