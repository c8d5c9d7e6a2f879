/*
 * Builds a fresh page for the entity each time a configuration is applied, and falls back to the
 * message when the configuration or its entity is null.
 */
#include "EntityInspectorVC.h"

#include "EntityVC.h"

namespace OrvUIInspector {

void EntityInspectorVC::loadView()
{
    _container = setView(new Loom::ContainerView);
}

void EntityInspectorVC::applyConfiguration()
{
    const auto* entity = configuration() ? configuration()->entity : nullptr;
    _entityVC = entity ? std::make_unique<EntityVC>(entity) : nullptr;
    _container->showChild(_entityVC ? _entityVC.get() : &_message);
}

} // namespace OrvUIInspector
