/*
 * Brings objects in line with what the store holds now. mergeStoredRows() rereads the rows of all
 * live objects beneath their edits and lets objects without a row vanish, discardEdits() takes one
 * object back to its stored values and links, and rereadRow() moves a changed object to a newer
 * row if its edits allow it. The edits stay with the change tracker, which is told of each row
 * that is replaced.
 */
#include "Refreshing.h"

#include "Deletion.h"
#include "Linking.h"

namespace Persistence {

namespace {

// Compares only what was edited: if a title was edited and just the colour differs between the two
// rows, nothing collides. A value missing from either row counts as a collision.
bool editsCollide(const Edits& edits, const Row& before, const Row& now)
{
    // Large values are not at hand to compare.
    return std::ranges::any_of(edits.values,
                               [&](const auto& edit) {
                                   const int index = edit.first->index();
                                   const Value* earlier = before.value(index);
                                   const Value* later = now.value(index);
                                   return !earlier || !later || *earlier != *later;
                               })
           || std::ranges::any_of(
               edits.targets, [&](const auto& edit) { return before.target(edit.first) != now.target(edit.first); });
}

/// Takes back the edits that lead to objects that are gone.
void forgetLinksTo(ObjectGraph& graph, const std::unordered_set<ObjectKey>& gone)
{
    // Copied because the loop changes edits and reverts objects, which can alter the tracker's own
    // sets.
    std::vector<ObjectRef> changed(graph.changes().edited().begin(), graph.changes().edited().end());
    changed.insert(changed.end(), graph.changes().inserted().begin(), graph.changes().inserted().end());
    for (const ObjectRef& object : changed) {
        Edits& edits = graph.changes().editsToChange(stateOf(object));
        // An edit that cleared the target leads nowhere, so it stays.
        std::erase_if(edits.targets, [&](const auto& edit) { return edit.second && gone.contains(*edit.second); });
        for (auto& [end, members] : edits.members) {
            for (const ObjectKey& key : members.added()) {
                if (gone.contains(key))
                    members.remove(key);
            }
        }
        std::erase_if(edits.members,
                      [](const auto& edit) { return edit.second.added().empty() && edit.second.removed().empty(); });
        // An inserted object remains a change even without edits, as it still has to be saved.
        if (edits.isEmpty() && !object->isInserted())
            graph.changes().didRevert(object);
    }
}

/// The versions that the rows edited by key have now, which they take as the objects do, made or not.
std::vector<ChangeTracker::EditedRow> storedVersionsOfEditedRows(ObjectGraph& graph)
{
    // Grouped because the links are read for one entity at a time.
    std::map<int, std::vector<ObjectKey>> keysByEntity;
    for (const ObjectKey& key : graph.changes().editedRowKeys())
        keysByEntity[key.entity].push_back(key);
    std::vector<ChangeTracker::EditedRow> stored;
    for (const auto& [entity, keys] : keysByEntity) {
        for (const StoredLinks::Entry& row : graph.store().rows().links(keys).rows)
            stored.push_back({row.key, row.version});
    }
    return stored;
}

} // namespace

void mergeStoredRows(ObjectGraph& graph)
{
    // Comes first, or the reads below could return rows cached before the change.
    graph.store().clearCaches();
    std::vector<ObjectRef> objects = graph.registry().liveObjects();
    // Neither kind has a row to read.
    std::erase_if(objects, [](const ObjectRef& object) {
        return stateOf(object).key.isTemporary || stateOf(object).life == ObjectState::Life::Removed;
    });
    std::vector<ObjectKey> keys;
    keys.reserve(objects.size());
    for (const ObjectRef& object : objects)
        keys.push_back(keyOf(object));
    // Fetches the rows together, so that the loop below need not read them one by one.
    graph.store().rows().prefetch(keys);

    // These rows and versions are all read before any object is touched, so a read that throws
    // here leaves the objects as they were.
    std::vector<std::pair<ObjectRef, RowRef>> rows;
    rows.reserve(objects.size());
    for (ObjectRef& object : objects) {
        RowRef row = graph.store().rows().row(keyOf(object));
        rows.emplace_back(std::move(object), std::move(row));
    }
    const std::vector<ChangeTracker::EditedRow> editedRows = storedVersionsOfEditedRows(graph);

    std::unordered_set<ObjectKey> gone;
    for (const auto& [object, row] : rows) {
        ObjectState& state = stateOf(object);
        // Only a stored object vanishes. One deleted in this context stays deleted and goes on
        // with a null row.
        if (!row && state.life == ObjectState::Life::Stored) {
            gone.insert(state.key);
            graph.changes().didVanish(object);
            continue;
        }
        state.row = row;
        state.rowGeneration = graph.store().generation();
        graph.changes().didRereadRow(state);
        graph.changes().didRefresh(object);
    }
    graph.changes().didRereadEditedRows(editedRows);
    // Waits until the loop has found every missing row, as an edit can lead to any of them.
    if (!gone.empty())
        forgetLinksTo(graph, gone);
    rereadDeletedRows(graph);
}

void discardEdits(ObjectGraph& graph, const ObjectRef& object)
{
    ObjectState& state = stateOf(object);
    for (const auto* end : graph.ends().of(state.entity)) {
        // Looked up anew for each end, since replaceMembers() in the round before may have changed
        // the edits.
        const Edits& edits = graph.edits(state);
        if (end->isHidden() || (!edits.targets.contains(end) && !edits.members.contains(end)))
            continue;
        // With no edits laid over it, the row gives the members as stored.
        const auto stored = graph.members(state, {}, end);
        replaceMembers(graph, object, end, graph.list(stored));
        // The edit is dropped only if the stored members are really back. Otherwise it still
        // describes a difference and has to stay.
        if (graph.members(state, graph.edits(state), end) == stored) {
            graph.changes().editsToChange(state).targets.erase(end);
            graph.changes().editsToChange(state).members.erase(end);
        }
    }
    Edits& edits = graph.changes().editsToChange(state);
    edits.values.clear();
    // Not reached while a link edit is left over, so the object then still counts as changed.
    if (edits.isEmpty())
        graph.changes().didRevert(object);
}

void rereadRow(ObjectGraph& graph, ObjectState& object)
{
    graph.store().catchUp();
    // Only an object that holds on to the row it was changed from needs this.
    if (!object.isRowPinned || !object.row)
        return;
    // Where the row shown is later than the one that the edits were made on, what they collide with cannot be told.
    if (const auto version = graph.changes().editedVersion(object.key); version && *version != object.row->version)
        return;
    // If the row is gone or an edit collides, the old row stays in place, and a save can still
    // tell that it no longer holds.
    if (RowRef row = graph.store().rows().row(object.key);
        row && !editsCollide(graph.edits(object), *object.row, *row)) {
        object.row = std::move(row);
        graph.changes().didRereadRow(object);
    }
}

} // namespace Persistence
