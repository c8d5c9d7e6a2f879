#pragma once

#include "ContextObserver.h"
#include "ObjectSet+Kind.h"

namespace OrvKit {

using Persistence::UpdatedObjects;

/// What one notification of a context changed. Updated objects come by their IDs, whether or not they have been made,
/// with the properties that changed in each group of them.
struct CoreDataChanges {
    CoreDataChanges() = default;
    CoreDataChanges(ObjectSet insertions, ObjectList deletions, UpdatedObjects updates, ObjectSet refreshes);
    explicit CoreDataChanges(const ContextObserver::ChangedObjects& changedObjects);

    /// Refreshes count for neither of these two. Saved objects count as updates.
    bool hasChanges() const;
    /// Makes every deleted and updated object: where those may be a million, read them as lists.
    ObjectSet allObjects() const;

    /// Only what concerns the given objects.
    CoreDataChanges changesFor(const ObjectSet& objects) const;
    /// The same without making the list's objects.
    CoreDataChanges changesFor(const ObjectList& objects) const;

    /// Whether the object's relationship has changed.
    bool hasChanges(const NSRelationshipDescription* relationship, const ObjectRef& object) const;

    ObjectSet insertions;
    /// Kept as IDs, since a delete may take a million.
    ObjectList deletions;
    UpdatedObjects updates;
    ObjectSet refreshes;
    /// For a save, what it inserted and updated, in place of insertions and updates: a save may take a million.
    ObjectList saved;
};

} // namespace OrvKit
