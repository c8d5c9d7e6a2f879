#include "CoreDataChanges.h"

namespace OrvKit {

namespace {

template <typename Set, typename Condition>
Set filtered(const Set& set, Condition condition)
{
    Set kept;
    std::ranges::copy_if(set, std::inserter(kept, kept.end()), condition);
    return kept;
}

/// The part of the row update at the indexes, unless that is nothing.
void keepRowUpdate(std::vector<RowUpdate>& kept, const RowUpdate& rows, const Keel::IndexSet& indexes)
{
    if (indexes.isEmpty())
        return;
    const bool isWhole = indexes.count() == rows.objects.size();
    kept.push_back({isWhole ? rows.objects : rows.objects.objectsAt(indexes), rows.attribute, rows.value});
}

} // namespace

CoreDataChanges::CoreDataChanges(ObjectSet insertions, ObjectList deletions, ObjectUpdateSet updates,
                                 ObjectSet refreshes)
    : insertions(std::move(insertions))
    , deletions(std::move(deletions))
    , updates(std::move(updates))
    , refreshes(std::move(refreshes))
{}

CoreDataChanges::CoreDataChanges(const ContextObserver::ChangedObjects& changedObjects)
    : CoreDataChanges(changedObjects.inserted, changedObjects.deleted, {}, changedObjects.refreshed)
{
    saved = changedObjects.saved;
    rowUpdates = changedObjects.updatedRows;
    updates.reserve(changedObjects.updated.size());
    for (const auto& object : changedObjects.updated)
        updates.emplace(object, changedObjects.reason);
}

bool CoreDataChanges::hasChanges() const
{
    return !insertions.empty() || !deletions.isEmpty() || !updates.empty() || !rowUpdates.empty() || !saved.isEmpty();
}

ObjectSet CoreDataChanges::allObjects() const
{
    ObjectSet objects = insertions;
    objects.insert(deletions.begin(), deletions.end());
    for (const auto& update : updates)
        objects.insert(update.object);
    for (const RowUpdate& rows : rowUpdates)
        objects.insert(rows.objects.begin(), rows.objects.end());
    objects.insert(saved.begin(), saved.end());
    return objects;
}

CoreDataChanges CoreDataChanges::changesFor(const ObjectSet& objects) const
{
    const auto isGiven = [&](const ObjectRef& object) { return objects.contains(object); };
    std::vector<int> given;
    for (const auto& [object, index] : deletions.indexesOf(objects))
        given.push_back(index);
    CoreDataChanges changes{filtered(insertions, isGiven),
                            deletions.objectsAt(Keel::IndexSet::fromIndexes(std::move(given))),
                            filtered(updates, [&](const ObjectUpdate& update) { return isGiven(update.object); }),
                            filtered(refreshes, isGiven)};
    given.clear();
    for (const auto& [object, index] : saved.indexesOf(objects))
        given.push_back(index);
    changes.saved = saved.objectsAt(Keel::IndexSet::fromIndexes(std::move(given)));
    for (const RowUpdate& rows : rowUpdates) {
        given.clear();
        for (const auto& [object, index] : rows.objects.indexesOf(objects))
            given.push_back(index);
        keepRowUpdate(changes.rowUpdates, rows, Keel::IndexSet::fromIndexes(std::move(given)));
    }
    return changes;
}

CoreDataChanges CoreDataChanges::changesFor(const ObjectList& objects) const
{
    ObjectSet named = insertions;
    for (const auto& update : updates)
        named.insert(update.object);
    named.insert(refreshes.begin(), refreshes.end());
    const auto listed = objects.indexesOf(named);
    CoreDataChanges changes =
        changesFor(filtered(named, [&](const ObjectRef& object) { return listed.contains(object); }));
    changes.deletions = deletions.objectsAt(deletions.indexesSharedWith(objects));
    changes.saved = saved.objectsAt(saved.indexesSharedWith(objects));
    // By the lists alone, in place of what the named objects gave.
    changes.rowUpdates.clear();
    for (const RowUpdate& rows : rowUpdates)
        keepRowUpdate(changes.rowUpdates, rows, rows.objects.indexesSharedWith(objects));
    return changes;
}

std::unordered_set<RelatedValueChange> CoreDataChanges::relationChanges() const
{
    std::unordered_set<RelatedValueChange> changes;
    for (const auto& update : updates)
        changes.merge(update.relationChanges());
    return changes;
}

bool CoreDataChanges::hasChanges(const NSRelationshipDescription* relationship, const ObjectRef& object) const
{
    return std::ranges::any_of(updates,
                               [&](const ObjectUpdate& update) { return update.hasChanges(relationship, object); });
}

} // namespace OrvKit
