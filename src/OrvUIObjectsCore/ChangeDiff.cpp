#include "ChangeDiff.h"

#include <OrvKit/CoreDataChanges.h>
#include <Persistence/context/NSManagedObject.h>
#include <Persistence/model/NSEntityDescription.h>
#include <Persistence/predicate/NSPredicate+Keys.h>
#include <Persistence/predicate/NSPredicate.h>

namespace OrvUIObjectsCore {

using Persistence::mayReadKey;

namespace {

using Positions = std::unordered_map<ObjectRef, int>;

/// All but the deleted ones, which are read as a list.
ObjectSet namedObjects(const CoreDataChanges& changes)
{
    ObjectSet objects = changes.insertions;
    for (const auto& update : changes.updates)
        objects.insert(update.object);
    objects.insert(changes.refreshes.begin(), changes.refreshes.end());
    return objects;
}

std::set<ReloadInstruction> reloadsAt(const Positions& positions, const CoreDataChanges& changes,
                                      const Keel::IndexSet& deletedRows = {})
{
    // Row by row, null for a whole row. A list to sort rather than a map of sets: a change may name every row.
    std::vector<std::pair<int, const NSPropertyDescription*>> cells;
    for (const int row : deletedRows.indexes())
        cells.emplace_back(row, nullptr);
    for (const ObjectSet* objects : {&changes.insertions, &changes.refreshes}) {
        for (const auto& object : *objects) {
            if (const auto position = positions.find(object); position != positions.end())
                cells.emplace_back(position->second, nullptr);
        }
    }
    for (const auto& update : changes.updates) {
        const auto position = positions.find(update.object);
        if (position == positions.end())
            continue;
        if (!update.hasChanges())
            cells.emplace_back(position->second, nullptr);
        for (const auto& change : update.changes)
            cells.emplace_back(position->second, change.property());
    }
    std::ranges::sort(cells, [](const auto& left, const auto& right) {
        if (left.first != right.first || !left.second || !right.second)
            return std::pair(left.first, bool(left.second)) < std::pair(right.first, bool(right.second));
        return std::less()(left.second, right.second);
    });

    std::set<ReloadInstruction> reloads;
    for (auto cell = cells.begin(); cell != cells.end();) {
        const auto rowEnd =
            std::find_if(cell, cells.end(), [&](const auto& other) { return other.first != cell->first; });
        ReloadInstruction reload{.index = cell->first};
        if (cell->second) {
            for (; cell != rowEnd; ++cell)
                reload.properties.insert(reload.properties.end(), cell->second);
        }
        reloads.insert(reloads.end(), std::move(reload));
        cell = rowEnd;
    }
    return reloads;
}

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

/// The objects of the rows that are of the entity. Makes each of them.
std::vector<ObjectRef> objectsOfKind(const RowUpdate& rows, const NSEntityDescription* entity)
{
    std::vector<ObjectRef> objects;
    for (int index = 0; index < rows.objects.size(); ++index) {
        if (rows.objects.objectID(index).entity()->isKindOf(entity))
            objects.push_back(rows.objects.at(index));
    }
    return objects;
}

std::optional<bool> satisfies(const ObjectRef& object, const NSPredicate& predicate)
{
    try {
        return predicate.evaluate(object);
    } catch (const Keel::ExceptionError&) {
        return std::nullopt;
    }
}

} // namespace

UiInstructions changeDiff(const ObjectList& objects, const CoreDataChanges& changes, const NSEntityDescription* entity,
                          const PredicateRef& predicate)
{
    ObjectSet changed = namedObjects(changes);
    std::erase_if(changed, [&](const ObjectRef& object) { return !object->entity()->isKindOf(entity); });
    // Rows updated by their IDs keep their places, unless the predicate may read what they were given: then their
    // objects are placed one by one, as updated objects are.
    std::vector<ObjectRef> placedRows;
    Keel::IndexSet updatedRows;
    for (const RowUpdate& rows : changes.rowUpdates) {
        if (!mayHoldObjectsOf(rows, entity))
            continue;
        if (mayReadKey(*predicate, rows.attribute->name())) {
            std::ranges::move(objectsOfKind(rows, entity), std::back_inserter(placedRows));
            continue;
        }
        const Keel::IndexSet listed = objects.indexesSharedWith(rows.objects);
        for (const auto& range : listed.ranges())
            updatedRows.insertRange(range);
    }
    changed.insert(placedRows.begin(), placedRows.end());
    const Keel::IndexSet deletedRows = objects.indexesSharedWith(changes.deletions);
    if (changed.empty() && deletedRows.isEmpty() && updatedRows.isEmpty())
        return {.resultingObjects = objects};

    // Without refreshes, every changed object that is not deleted has been inserted or updated.
    ObjectSet edited;
    if (!changes.refreshes.empty()) {
        edited = changes.insertions;
        for (const auto& update : changes.updates)
            edited.insert(update.object);
        edited.insert(placedRows.begin(), placedRows.end());
    }
    const auto isEdited = [&](const ObjectRef& object) { return changes.refreshes.empty() || edited.contains(object); };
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
        else if (isEdited(object))
            belongs = satisfies(object, *predicate).value_or(isListed);

        if (belongs && !isListed) {
            joining.push_back(object);
        } else if (isListed && !belongs) {
            leaving.push_back(position->second);
            positions.erase(position);
        }
    }

    std::ranges::sort(leaving);
    for (auto& [object, position] : positions)
        position -= int(std::ranges::lower_bound(leaving, position) - leaving.begin());
    UiInstructions instructions{.deletions = Keel::IndexSet::fromIndexes(leaving),
                                .reloads = reloadsAt(positions, changes),
                                .reloadedRows = remainingRows(updatedRows, leaving),
                                .resultingObjects = objects};
    // Placed one by one, and drawn again whole: their updates name no cells.
    for (const auto& object : placedRows) {
        if (const auto position = positions.find(object); position != positions.end())
            instructions.reloadedRows.insert(position->second);
    }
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

std::set<ReloadInstruction> reloadsOfChangedObjects(const ObjectList& objects, const CoreDataChanges& changes)
{
    return reloadsAt(objects.indexesOf(namedObjects(changes)), changes, objects.indexesSharedWith(changes.deletions));
}

bool mayHoldObjectsOf(const RowUpdate& rows, const NSEntityDescription* entity)
{
    const auto* owner = rows.attribute->entity();
    return entity->isKindOf(owner) || owner->isKindOf(entity);
}

Keel::IndexSet rowsOfUpdatedRows(const ObjectList& objects, const CoreDataChanges& changes)
{
    Keel::IndexSet rows;
    for (const RowUpdate& updated : changes.rowUpdates) {
        const Keel::IndexSet listed = objects.indexesSharedWith(updated.objects);
        for (const auto& range : listed.ranges())
            rows.insertRange(range);
    }
    return rows;
}

std::optional<Keel::IndexSet> rowsOfSavedObjects(const ObjectList& objects, const CoreDataChanges& changes)
{
    if (!changes.refreshes.empty()
        || std::ranges::any_of(changes.updates, [](const auto& update) { return update.hasChanges(); }))
        return std::nullopt;
    // Raw pointers and index sets: a save can name a million objects, and sets of them cost more than the save.
    std::vector<const NSManagedObject*> saved;
    saved.reserve(changes.updates.size() + changes.insertions.size());
    for (const auto& update : changes.updates)
        saved.push_back(update.object.get());
    for (const auto& object : changes.insertions)
        saved.push_back(object.get());

    Keel::IndexSet rows = objects.indexesSharedWith(changes.saved);
    const Keel::IndexSet named = objects.indexesOfAll(saved);
    for (const Keel::IndexSet::Range& range : named.ranges())
        rows.insertRange(range);
    return rows;
}

} // namespace OrvUIObjectsCore
