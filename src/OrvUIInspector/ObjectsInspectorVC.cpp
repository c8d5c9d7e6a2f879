#include "ObjectsInspectorVC.h"

#include <Keel/Callback.h>

namespace OrvUIInspector {

void ObjectsInspectorVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void ObjectsInspectorVC::viewDidLoad()
{
    _objectController.onRelationship = Keel::forwardingTo(onRelationship);
    _objectController.onFechedProperty = Keel::forwardingTo(onFetchedProperty);
}

void ObjectsInspectorVC::applyConfiguration()
{
    if (configuration() && !configuration()->objects.isEmpty()) {
        _objectController.setConfiguration(configuration());
        _container->showChild(&_objectController);
    } else {
        _container->showChild(&_message);
        _objectController.setConfiguration(std::nullopt);
    }
}

} // namespace OrvUIInspector
