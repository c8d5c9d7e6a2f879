#pragma once

#include "ObjectSet+Kind.h"
#include "ObjectUpdate.h"

namespace OrvKit {

/// What one notification of a context changed, value by value.
struct CoreDataChanges {
    CoreDataChanges() = default;
    CoreDataChanges(ObjectSet insertions, ObjectList deletions, ObjectUpdateSet updates, ObjectSet refreshes);
    /// To be made while the notification is handled: afterwards the objects no longer know what changed.
    explicit CoreDataChanges(const ContextObserver::ChangedObjects& changedObjects);

    /// Refreshes count for neither of these two. Saved objects count as updates.
    bool hasChanges() const;
    /// Makes every deleted object: where that may be a million, read the deletions as a list.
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
    ObjectSet refreshes;
    /// For a save, what it inserted and updated, in place of insertions and updates: a save may take a million.
    ObjectList saved;
};

} // namespace OrvKit
