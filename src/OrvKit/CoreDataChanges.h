#pragma once

#include "ObjectSet+Kind.h"
#include "ObjectUpdate.h"

namespace OrvKit {

using Persistence::RowUpdate;

/// What one notification of a context changed, value by value.
struct CoreDataChanges {
    CoreDataChanges() = default;
    CoreDataChanges(ObjectSet insertions, ObjectList deletions, ObjectUpdateSet updates, ObjectSet refreshes);
    /// To be made while the notification is handled: afterwards the objects no longer know what changed.
    explicit CoreDataChanges(const ContextObserver::ChangedObjects& changedObjects);

    /// Refreshes count for neither of these two. Saved objects and updated rows count as updates.
    bool hasChanges() const;
    /// Makes every deleted object and every object of the updated rows: where those may be a million, read them as
    /// lists.
    ObjectSet allObjects() const;

    /// Only what concerns the given objects.
    CoreDataChanges changesFor(const ObjectSet& objects) const;
    /// The same without making the list's objects.
    CoreDataChanges changesFor(const ObjectList& objects) const;

    std::unordered_set<RelatedValueChange> relationChanges() const;
    bool hasChanges(const NSRelationshipDescription* relationship, const ObjectRef& object) const;

    ObjectSet insertions;
    /// Kept as IDs, since a delete may take a million.
    ObjectList deletions;
    ObjectUpdateSet updates;
    /// Updates too, of stored objects that were given one value by their IDs and need not have been made. An object
    /// that was edited again after such a change has an update of its own as well.
    std::vector<RowUpdate> rowUpdates;
    ObjectSet refreshes;
    /// For a save, what it inserted and updated, in place of insertions and updates: a save may take a million.
    ObjectList saved;
};

} // namespace OrvKit
