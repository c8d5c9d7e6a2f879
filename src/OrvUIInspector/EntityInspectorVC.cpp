#include "EntityInspectorVC.h"

#include "EntityVC.h"

namespace OrvUIInspector {

void EntityInspectorVC::setConfiguration(std::optional<Configuration> configuration)
{
    _configuration = configuration;
    if (isViewLoaded())
        apply();
}

void EntityInspectorVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void EntityInspectorVC::apply()
{
    const auto* entity = _configuration ? _configuration->entity : nullptr;
    _entityVC = entity ? std::make_unique<EntityVC>(entity) : nullptr;
    _container->showChild(_entityVC ? _entityVC.get() : &_message);
}

} // namespace OrvUIInspector
