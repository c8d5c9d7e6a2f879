/*
 * Holds objects by weak pointers, so their users alone decide how long they live, and makes a
 * missing one on demand in the state that its key calls for. Once an object is saved,
 * assignPermanentKey() moves it to its permanent key, and currentKey() goes on translating the
 * temporary one for lists that still have it.
 */
#include "ObjectRegistry.h"

#include "ObjectGraph.h"

namespace Persistence {

ObjectRegistry::ObjectRegistry(std::shared_ptr<const Catalog> catalog)
    : _catalog(std::move(catalog))
{}

ObjectRef ObjectRegistry::object(const ObjectKey& key)
{
    const ObjectKey current = currentKey(key);
    auto& entry = _liveObjects[current];
    ObjectRef object = entry.lock();
    if (!object) {
        auto state = std::make_unique<ObjectState>(shared_from_this(), current);
        // A deletion that has been saved takes precedence over one that the tracker still has
        // pending.
        if (_deletedKeys.contains(current)) {
            state->life = ObjectState::Life::Removed;
        } else if (_graph && _graph->changes().isDeletedRow(current)) {
            state->life = ObjectState::Life::Deleted;
            state->awaitsDeletedRow = true;
        }
        // Entered before didMake() runs, so that a lookup of the key from there finds this object
        // instead of making a second.
        entry = object = std::make_shared<NSManagedObject>(std::move(state));
        if (_graph && stateOf(object).life == ObjectState::Life::Stored)
            _graph->didMake(object);
    }
    return object;
}

ObjectRef ObjectRegistry::liveObject(const ObjectKey& key) const
{
    const auto found = _liveObjects.find(currentKey(key));
    return found != _liveObjects.end() ? found->second.lock() : nullptr;
}

std::vector<ObjectRef> ObjectRegistry::liveObjects() const
{
    std::vector<ObjectRef> objects;
    objects.reserve(_liveObjects.size());
    for (const auto& [key, entry] : _liveObjects) {
        if (ObjectRef object = entry.lock())
            objects.push_back(std::move(object));
    }
    return objects;
}

NSManagedObjectID ObjectRegistry::objectID(const ObjectKey& key) const
{
    return {_catalog->model->entities()[key.entity], key.key, key.isTemporary, _catalog->storeUuid};
}

ObjectKey ObjectRegistry::currentKey(const ObjectKey& key) const
{
    if (!key.isTemporary)
        return key;
    const auto found = _permanentKeys.find(key);
    return found != _permanentKeys.end() ? found->second : key;
}

void ObjectRegistry::assignPermanentKey(const ObjectKey& temporary, const ObjectKey& permanent)
{
    // Must come before the new key is recorded, or currentKey() would already lead to the
    // permanent one.
    const ObjectRef saved = object(temporary);
    forget(temporary);
    _permanentKeys[temporary] = permanent;
    stateOf(saved).key = permanent;
    if (_graph)
        _graph->changes().didChangeKey(temporary, permanent);

    // An object may already stand for this key, which had no row. It must not take the new one's place.
    if (const ObjectRef impostor = std::exchange(_liveObjects[permanent], saved).lock()) {
        // A fresh temporary key keeps the impostor's later forget() from erasing the entry of the
        // saved object.
        stateOf(impostor).key = ObjectState::newTemporaryKey(impostor->entity());
        stateOf(impostor).row = nullptr;
    }
}

} // namespace Persistence
