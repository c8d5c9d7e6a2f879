#include "ChangeTracker.h"

#include "ObjectState.h"

#include <Keel/Callback.h>

#include <QScopeGuard>

namespace Persistence {

using Life = ObjectState::Life;

std::vector<ObjectRef> ChangeTracker::changedObjects(const NSEntityDescription* entity) const
{
    std::vector<ObjectRef> objects;
    for (const ObjectSet* set : {&_inserted, &_updated, &_deleted}) {
        std::ranges::copy_if(*set, std::back_inserter(objects),
                             [&](const ObjectRef& object) { return object->entity()->isKindOf(entity); });
    }
    return objects;
}

void ChangeTracker::didInsert(const ObjectRef& object)
{
    stateOf(object).life = Life::Inserted;
    _inserted.insert(object);
    _unannounced.insertedObjects.insert(object);
    noteChange();
}

void ChangeTracker::willEdit(const ObjectRef& object, const NSPropertyDescription* property)
{
    ObjectState& state = stateOf(object);
    state.isRowPinned = true;
    noteChange();
    if (state.isDeleted())
        return;
    if (state.life == Life::Stored)
        _edited.insert(object);
    if (!property)
        return;

    if (state.life == Life::Stored && !std::exchange(state.isUpdated, true))
        _updated.insert(object);
    if (!state.event) {
        state.event = std::make_unique<ObjectState::Event>(ObjectState::Event{.editsBefore = state.edits});
        _objectsWithEvent.insert(object);
    }
    if (!_unannounced.insertedObjects.contains(object))
        _unannounced.updatedObjects.insert(object);
    if (std::ranges::find(state.event->properties, property) == state.event->properties.end())
        state.event->properties.push_back(property);
}

void ChangeTracker::didDelete(const ObjectRef& object)
{
    ObjectState& state = stateOf(object);
    state.life = Life::Deleted;
    // Pending value changes stay, and are still validated, until the save.
    state.isRowPinned = true;
    for (ObjectSet* set : {&_inserted, &_updated, &_edited, &_unannounced.insertedObjects, &_unannounced.updatedObjects,
                           &_unannounced.refreshedObjects})
        set->erase(object);
    _deleted.insert(object);
    _unannounced.deletedObjects.insert(object);
    noteChange();
}

void ChangeTracker::didRefresh(const ObjectRef& object)
{
    _unannounced.refreshedObjects.insert(object);
    noteChange();
}

void ChangeTracker::didVanish(const ObjectRef& object)
{
    ObjectState& state = stateOf(object);
    state.life = Life::Removed;
    state.isUpdated = false;
    state.isRowPinned = false;
    state.row = nullptr;
    state.edits = {};
    state.registry->recordDeletion(state.key);
    for (ObjectSet* set : {&_inserted, &_updated, &_deleted, &_edited, &_unannounced.insertedObjects,
                           &_unannounced.updatedObjects, &_unannounced.refreshedObjects})
        set->erase(object);
    _unannounced.deletedObjects.insert(object);
    noteChange();
}

void ChangeTracker::didRevert(const ObjectRef& object)
{
    stateOf(object).isUpdated = false;
    stateOf(object).isRowPinned = false;
    _updated.erase(object);
    _edited.erase(object);
}

ContextNotification ChangeTracker::didSave()
{
    // Handed over rather than copied: a save can have a million objects.
    ContextNotification saved{.insertedObjects = _inserted,
                              .updatedObjects = std::exchange(_updated, {}),
                              .deletedObjects = std::exchange(_deleted, {})};
    for (const ObjectRef& object : saved.deletedObjects) {
        ObjectState& state = stateOf(object);
        state.life = Life::Removed;
        state.isUpdated = false;
        state.row = nullptr;
        state.edits = {};
        state.registry->recordDeletion(state.key);
    }

    _edited.merge(_inserted);
    std::erase_if(_edited, [](const ObjectRef& object) {
        ObjectState& state = stateOf(object);
        state.life = Life::Stored;
        state.isUpdated = false;
        state.isRowPinned = false;
        state.edits.forgetSaved([&](const ObjectKey& key) { return state.registry->currentKey(key); });
        // Transient values have no other home.
        return state.edits.isEmpty();
    });
    // No announcement tells of what the save has changed.
    _announcedCount = ++_changeCount;
    return saved;
}

bool ChangeTracker::announce(Keel::Publisher<ContextNotification>& publisher)
{
    if (_isAnnouncing || !_isAnnouncementDue)
        return false;
    _isAnnouncementDue = false;
    const ContextNotification notification = std::exchange(_unannounced, {});
    const ObjectSet objects = std::exchange(_objectsWithEvent, {});
    for (const ObjectRef& object : objects)
        stateOf(object).announcedEvent = std::move(stateOf(object).event);

    _isAnnouncing = true;
    _announced = AnnouncedChanges{.changes = &notification, .since = _announcedCount, .until = _changeCount};
    _announcedCount = _changeCount;
    const auto finish = qScopeGuard([&] {
        for (const ObjectRef& object : objects)
            stateOf(object).announcedEvent.reset();
        _announced.reset();
        _isAnnouncing = false;
        // A subscriber may have run the event loop, and used up the turn that was meant for its changes.
        if (_isAnnouncementDue)
            Keel::notify(onAnnouncementDue);
    });
    const auto& [inserted, updated, deleted, refreshed] = notification;
    if (!inserted.empty() || !updated.empty() || !deleted.empty() || !refreshed.empty())
        publisher.publish(notification);
    return true;
}

void ChangeTracker::noteChange()
{
    ++_changeCount;
    if (!std::exchange(_isAnnouncementDue, true))
        Keel::notify(onAnnouncementDue);
}

} // namespace Persistence
