#pragma once

#include "NSManagedObject.h"
#include "ObjectRegistry.h"

#include <Persistence/store/Edits.h>
#include <Persistence/store/Row.h>

namespace Persistence {

/// The inside of a managed object, for the context to work on.
struct ObjectState {
    enum class Life {
        Stored,
        Inserted,
        Deleted,
        /// Deleted, and saved so.
        Removed,
    };

    /// The changes between two announcements.
    struct Event {
        /// Null where the object had no edits, as most have: a million edited objects have an event each.
        explicit Event(const Edits& before)
            : _editsBefore(before.isEmpty() ? nullptr : std::make_unique<const Edits>(before))
        {}

        const Edits& editsBefore() const
        {
            static const Edits none;
            return _editsBefore ? *_editsBefore : none;
        }

        std::vector<const NSPropertyDescription*> properties;

    private:
        std::unique_ptr<const Edits> _editsBefore;
    };

    ObjectState(std::shared_ptr<ObjectRegistry> objectRegistry, const ObjectKey& objectKey);

    /// Unique within the process.
    static ObjectKey newTemporaryKey(const NSEntityDescription* entity);

    bool isDeleted() const { return life == Life::Deleted || life == Life::Removed; }

    std::shared_ptr<ObjectRegistry> registry;
    ObjectKey key;
    const NSEntityDescription* entity;
    Life life = Life::Stored;
    /// Updated as an object, with edits of its own. One that shares the edits of rows edited by key is updated too,
    /// as the change tracker tells.
    bool isUpdated = false;

    RowRef row;
    /// The store's generation when the row was read.
    quint64 rowGeneration = 0;
    /// A changed object keeps the row that it was changed from, so that a save can tell whether that still holds.
    bool isRowPinned = false;
    /// Deleted by key before it was made: the row is read when it is first needed, as it was when it was deleted.
    bool awaitsDeletedRow = false;

    /// The edits are the change tracker's, which keeps them by key.
    std::unique_ptr<Event> event;
    /// The event that subscribers are being told about.
    std::unique_ptr<Event> announcedEvent;
};

inline ObjectState& stateOf(const NSManagedObject& object)
{
    return *object._state;
}

inline ObjectState& stateOf(const ObjectRef& object)
{
    return stateOf(*object);
}

inline const ObjectKey& keyOf(const ObjectRef& object)
{
    return stateOf(object).key;
}

} // namespace Persistence
