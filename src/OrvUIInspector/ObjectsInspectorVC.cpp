/*
 * Switches between the object editor and the message as the selection fills and empties, and
 * passes the editor's signals on unchanged.
 */
#include "ObjectsInspectorVC.h"

namespace OrvUIInspector {

void ObjectsInspectorVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void ObjectsInspectorVC::viewDidLoad()
{
    using OrvUIObject::ObjectGroupController;
    connect(&_objectController, &ObjectGroupController::relationshipChosen, this,
            &ObjectsInspectorVC::relationshipChosen);
    connect(&_objectController, &ObjectGroupController::fetchedPropertyChosen, this,
            &ObjectsInspectorVC::fetchedPropertyChosen);
}

void ObjectsInspectorVC::applyConfiguration()
{
    // A selection with an entity but no objects counts as none.
    if (configuration() && !configuration()->objects.isEmpty()) {
        _objectController.setConfiguration(configuration());
        _container->showChild(&_objectController);
    } else {
        // The message takes the editor's place first, so the editor is emptied only once it is no
        // longer the child shown.
        _container->showChild(&_message);
        _objectController.setConfiguration(std::nullopt);
    }
}

} // namespace OrvUIInspector
