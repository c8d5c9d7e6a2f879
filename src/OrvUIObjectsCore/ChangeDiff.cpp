#include "ChangeDiff.h"

#include <OrvKit/CoreDataChanges.h>
#include <Persistence/context/NSManagedObject.h>
#include <Persistence/model/NSEntityDescription.h>
#include <Persistence/predicate/NSPredicate+Keys.h>
#include <Persistence/predicate/NSPredicate.h>

namespace OrvUIObjectsCore {

using Persistence::mayReadKey;

namespace {

using Group = UpdatedObjects::Group;
using Positions = std::unordered_map<ObjectRef, int>;

/// The rows that remain of the given ones once the leaving rows, which are sorted, have gone, as positions after that.
Keel::IndexSet remainingRows(const Keel::IndexSet& rows, const std::vector<int>& leaving)
{
    if (leaving.empty())
        return rows;
    Keel::IndexSet remaining;
    // Each row moves up by the number of rows that leave before it.
    size_t left = 0;
    for (const auto& [begin, end] : rows.ranges()) {
        while (left < leaving.size() && leaving[left] < begin)
            ++left;
        for (int from = begin; from < end; ++left) {
            const int stop = left < leaving.size() && leaving[left] < end ? leaving[left] : end;
            if (from < stop)
                remaining.insertRange({from - int(left), stop - int(left)});
            if (stop == end)
                break;
            from = stop + 1;
        }
    }
    return remaining;
}

std::optional<bool> satisfies(const ObjectRef& object, const NSPredicate& predicate)
{
    try {
        return predicate.evaluate(object);
    } catch (const Keel::ExceptionError&) {
        return std::nullopt;
    }
}

/// Calls the function with each position of the group whose object is of the entity.
template <typename Function>
void forEachOfKind(const UpdatedObjects& updates, const Group& group, const NSEntityDescription* entity,
                   Function function)
{
    for (const auto& [begin, end] : group.positions.ranges()) {
        for (int position = begin; position < end; ++position) {
            if (updates.objects.objectID(position).entity()->isKindOf(entity) && !function(position))
                return;
        }
    }
}

/// By the entities of what changed in its objects; by their IDs where it does not say.
bool groupMayHoldObjectsOf(const UpdatedObjects& updates, const Group& group, const NSEntityDescription* entity)
{
    if (group.properties.empty()) {
        bool holds = false;
        forEachOfKind(updates, group, entity, [&](int) { return !(holds = true); });
        return holds;
    }
    return std::ranges::any_of(group.properties, [&](const NSPropertyDescription* property) {
        const auto* owner = property->entity();
        return entity->isKindOf(owner) || owner->isKindOf(entity);
    });
}

/// Whether evaluating the predicate may read what changed in the group's objects.
bool mayReadChanges(const NSPredicate& predicate, const Group& group)
{
    return group.properties.empty()
           || std::ranges::any_of(group.properties, [&](const NSPropertyDescription* property) {
                  return mayReadKey(predicate, property->name());
              });
}

/// A reload of the listed objects of each group, with what changed in them, at their rows once the leaving rows,
/// which are sorted, have gone.
void addReloadsOfUpdates(std::vector<ReloadInstruction>& reloads, const ObjectList& objects,
                         const UpdatedObjects& updates, const std::vector<int>& leaving = {})
{
    for (const Group& group : updates.groups) {
        Keel::IndexSet rows = remainingRows(objects.indexesSharedWith(updates.objectsOf(group)), leaving);
        if (!rows.isEmpty())
            reloads.push_back({std::move(rows), {group.properties.begin(), group.properties.end()}});
    }
}

/// Adds the updated objects of the entity that must be made and placed one by one, and the rows of the listed ones
/// that the context can tell fail the predicate without making them.
void placeUpdates(const ObjectList& updated, const NSEntityDescription* entity, const NSPredicate& predicate,
                  const ObjectList& objects, ObjectSet& placed, Keel::IndexSet& leavingRows)
{
    const ContextRef context = updated.context();
    const auto answers =
        context ? context->answersWithoutObjects(predicate, updated) : Persistence::NSManagedObjectContext::Answers();
    if (!answers.fails.isEmpty())
        leavingRows.insertAll(objects.indexesSharedWith(updated.objectsAt(answers.fails)));
    Keel::IndexSet all;
    all.insertRange({0, updated.size()});
    const Keel::IndexSet unanswered = all.without(answers.fails);
    for (const auto& [begin, end] : unanswered.ranges()) {
        for (int position = begin; position < end; ++position) {
            if (updated.objectID(position).entity()->isKindOf(entity))
                placed.insert(updated.at(position));
        }
    }
}

} // namespace

UiInstructions changeDiff(const ObjectList& objects, const CoreDataChanges& changes, const NSEntityDescription* entity,
                          const PredicateRef& predicate)
{
    ObjectSet changed = changes.insertions;
    changed.insert(changes.refreshes.begin(), changes.refreshes.end());
    std::erase_if(changed, [&](const ObjectRef& object) { return !object->entity()->isKindOf(entity); });
    // Updated objects keep their places, unless the predicate may read what changed in them: then they are made and
    // placed one by one.
    ObjectSet placed;
    // Those that the context can tell fail the predicate without making them: the rows of the listed ones leave.
    Keel::IndexSet deletedRows = objects.indexesSharedWith(changes.deletions);
    bool updatesListed = false;
    const UpdatedObjects& updates = changes.updates;
    for (const Group& group : updates.groups) {
        if (!groupMayHoldObjectsOf(updates, group, entity))
            continue;
        updatesListed = true;
        if (mayReadChanges(*predicate, group))
            placeUpdates(updates.objectsOf(group), entity, *predicate, objects, placed, deletedRows);
    }
    changed.insert(placed.begin(), placed.end());
    if (changed.empty() && deletedRows.isEmpty() && !updatesListed)
        return {.resultingObjects = objects};

    // Refreshed objects keep their places.
    ObjectSet edited = changes.insertions;
    edited.insert(placed.begin(), placed.end());
    // An object may be named as deleted and as changed in another way.
    ObjectSet alsoDeleted;
    if (!changed.empty() && !changes.deletions.isEmpty()) {
        const ObjectList changedList(changed);
        for (const int index : changedList.indexesSharedWith(changes.deletions).indexes())
            alsoDeleted.insert(changedList.at(index));
    }

    Positions positions = objects.indexesOf(changed);
    std::vector<int> leaving = deletedRows.indexes();
    std::vector<ObjectRef> joining;
    for (const auto& object : changed) {
        const auto position = positions.find(object);
        const bool isListed = position != positions.end();
        if (isListed && deletedRows.contains(position->second)) {
            positions.erase(position);
            continue;
        }
        bool belongs = isListed;
        if (object->isDeleted() || alsoDeleted.contains(object))
            belongs = false;
        else if (edited.contains(object))
            belongs = satisfies(object, *predicate).value_or(isListed);

        if (belongs && !isListed) {
            joining.push_back(object);
        } else if (isListed && !belongs) {
            leaving.push_back(position->second);
            positions.erase(position);
        }
    }

    std::ranges::sort(leaving);
    UiInstructions instructions{.deletions = Keel::IndexSet::fromIndexes(leaving), .resultingObjects = objects};
    // Inserted and refreshed objects are drawn again whole.
    std::vector<int> whole;
    for (const ObjectSet* named : {&changes.insertions, &changes.refreshes}) {
        for (const auto& object : *named) {
            if (const auto position = positions.find(object); position != positions.end())
                whole.push_back(position->second);
        }
    }
    if (auto rows = remainingRows(Keel::IndexSet::fromIndexes(std::move(whole)), leaving); !rows.isEmpty())
        instructions.reloads.push_back({std::move(rows), {}});
    addReloadsOfUpdates(instructions.reloads, objects, updates, leaving);
    if (!leaving.empty())
        instructions.resultingObjects.remove(instructions.deletions);

    std::ranges::sort(joining, {}, [&](const ObjectRef& object) {
        return std::pair(!changes.insertions.contains(object), object->objectID());
    });
    for (const auto& object : joining) {
        instructions.insert(instructions.resultingObjects.size());
        instructions.resultingObjects.append(object);
    }
    return instructions;
}

std::vector<ReloadInstruction> reloadsOfChangedObjects(const ObjectList& objects, const CoreDataChanges& changes)
{
    std::vector<ReloadInstruction> reloads;
    Keel::IndexSet whole = objects.indexesSharedWith(changes.deletions);
    ObjectSet named = changes.insertions;
    named.insert(changes.refreshes.begin(), changes.refreshes.end());
    for (const auto& [object, index] : objects.indexesOf(named))
        whole.insert(index);
    if (!whole.isEmpty())
        reloads.push_back({std::move(whole), {}});
    addReloadsOfUpdates(reloads, objects, changes.updates);
    return reloads;
}

bool mayUpdateObjectsOf(const UpdatedObjects& updates, const NSEntityDescription* entity)
{
    return std::ranges::any_of(updates.groups,
                               [&](const Group& group) { return groupMayHoldObjectsOf(updates, group, entity); });
}

std::optional<Keel::IndexSet> rowsOfSavedObjects(const ObjectList& objects, const CoreDataChanges& changes)
{
    if (!changes.refreshes.empty()
        || std::ranges::any_of(changes.updates.groups, [](const Group& group) { return !group.properties.empty(); }))
        return std::nullopt;
    // Raw pointers and index sets: a save can name a million objects, and sets of them cost more than the save.
    std::vector<const NSManagedObject*> inserted;
    inserted.reserve(changes.insertions.size());
    for (const auto& object : changes.insertions)
        inserted.push_back(object.get());

    Keel::IndexSet rows = objects.indexesSharedWith(changes.saved);
    rows.insertAll(objects.indexesSharedWith(changes.updates.objects));
    rows.insertAll(objects.indexesOfAll(inserted));
    return rows;
}

} // namespace OrvUIObjectsCore
