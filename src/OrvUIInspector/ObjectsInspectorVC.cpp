#include "ObjectsInspectorVC.h"

#include <Keel/Callback.h>

namespace OrvUIInspector {

void ObjectsInspectorVC::setConfiguration(std::optional<Configuration> configuration)
{
    _configuration = std::move(configuration);
    if (isViewLoaded())
        apply();
}

void ObjectsInspectorVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void ObjectsInspectorVC::viewDidLoad()
{
    _objectController.onRelationship = Keel::forwardingTo(onRelationship);
    _objectController.onFechedProperty = Keel::forwardingTo(onFetchedProperty);
    apply();
}

void ObjectsInspectorVC::apply()
{
    if (_configuration && !_configuration->objects.isEmpty()) {
        _objectController.setConfiguration(_configuration);
        _container->showChild(&_objectController);
    } else {
        _container->showChild(&_message);
        _objectController.setConfiguration(std::nullopt);
    }
}

} // namespace OrvUIInspector
