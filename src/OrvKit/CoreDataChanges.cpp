/*
 * Holds what one notification changed and narrows it to the objects that a caller cares about.
 * Insertions and refreshes are sets of objects, while deletions, updates and saved objects are
 * lists addressed by position. Narrowing therefore filters the sets by membership, but picks from
 * the lists by index. The positions in each update group refer to updates.objects, so the two must
 * be read together.
 */
#include "CoreDataChanges.h"

#include <Persistence/model/NSRelationshipDescription.h>

namespace OrvKit {

namespace {

template <typename Set, typename Condition>
Set filtered(const Set& set, Condition condition)
{
    Set kept;
    std::ranges::copy_if(set, std::inserter(kept, kept.end()), condition);
    return kept;
}

// Gives the places in the list at which the given objects stand, in the form that objectsAt()
// takes.
Keel::IndexSet positionsOf(const ObjectList& list, const ObjectSet& objects)
{
    std::vector<int> positions;
    for (const auto& [object, index] : list.indexesOf(objects))
        positions.push_back(index);
    return Keel::IndexSet::fromIndexes(std::move(positions));
}

} // namespace

CoreDataChanges::CoreDataChanges(ObjectSet insertions, ObjectList deletions, UpdatedObjects updates,
                                 ObjectSet refreshes)
    : insertions(std::move(insertions))
    , deletions(std::move(deletions))
    , updates(std::move(updates))
    , refreshes(std::move(refreshes))
{}

CoreDataChanges::CoreDataChanges(const ContextObserver::ChangedObjects& changedObjects)
    : CoreDataChanges(changedObjects.inserted, changedObjects.deleted, changedObjects.updated, changedObjects.refreshed)
{
    // Assigned here because the constructor that this one delegates to does not take the saved
    // list.
    saved = changedObjects.saved;
}

bool CoreDataChanges::hasChanges() const
{
    return !insertions.empty() || !deletions.isEmpty() || !updates.isEmpty() || !saved.isEmpty();
}

ObjectSet CoreDataChanges::allObjects() const
{
    // Refreshed objects are left out. An object that is in several lists ends up in the set once.
    ObjectSet objects = insertions;
    for (const ObjectList* list : {&deletions, &updates.objects, &saved})
        objects.insert(list->begin(), list->end());
    return objects;
}

CoreDataChanges CoreDataChanges::changesFor(const ObjectSet& objects) const
{
    const auto isGiven = [&](const ObjectRef& object) { return objects.contains(object); };
    CoreDataChanges changes{filtered(insertions, isGiven), deletions.objectsAt(positionsOf(deletions, objects)),
                            updates.objectsAt(positionsOf(updates.objects, objects)), filtered(refreshes, isGiven)};
    changes.saved = saved.objectsAt(positionsOf(saved, objects));
    return changes;
}

// Looks up the insertions and refreshes in the given list with a single query, then filters both
// sets by the answer. The other three are matched list against list, so the IDs suffice.
CoreDataChanges CoreDataChanges::changesFor(const ObjectList& objects) const
{
    ObjectSet named = insertions;
    named.insert(refreshes.begin(), refreshes.end());
    const auto listed = objects.indexesOf(named);
    const auto isListed = [&](const ObjectRef& object) { return listed.contains(object); };
    CoreDataChanges changes{filtered(insertions, isListed), deletions.objectsAt(deletions.indexesSharedWith(objects)),
                            updates.objectsAt(updates.objects.indexesSharedWith(objects)),
                            filtered(refreshes, isListed)};
    changes.saved = saved.objectsAt(saved.indexesSharedWith(objects));
    return changes;
}

// Reads only the update groups. The saved list does not say which properties changed, so changes
// that came from a save answer false here.
bool CoreDataChanges::hasChanges(const NSRelationshipDescription* relationship, const ObjectRef& object) const
{
    std::optional<int> position;
    for (const UpdatedObjects::Group& group : updates.groups) {
        // The groups hold pointers to the base description, hence the cast before comparing.
        if (std::ranges::find(group.properties, static_cast<const NSPropertyDescription*>(relationship))
            == group.properties.end())
            continue;
        // The object's position is looked up at the first group that names the relationship, and
        // not at all if none does. A missing object is remembered as -1, which is no position in a
        // list, so two matching groups still cost one lookup.
        if (!position)
            position = updates.objects.indexOf(object).value_or(-1);
        if (group.positions.contains(*position))
            return true;
    }
    return false;
}

} // namespace OrvKit
