/*
 * Deletes objects and stored rows in the change tracker and breaks the links that led to them.
 * deleteRowsWithoutObjects() records what it can by key alone and answers the remaining keys,
 * whose objects deleteWithRules() can take one at a time with their cascades. Both collect links
 * and owners first and change the graph only afterwards, so a failed read or a denial leaves it as
 * it was. The tracker hears of the deletions before the other ends of the links are changed.
 */
#include "Deletion.h"

#include "AttributeValues.h"
#include "Linking.h"

namespace Persistence {

namespace {

bool hasRule(const RelationshipEnd* end, NSDeleteRule rule)
{
    // The test for a hidden end comes first, so that the rule is asked only of an end that has a
    // relationship.
    return !end->isHidden() && end->relationship->deleteRule() == rule;
}

/// Throws the error that a save would give, before anything is deleted.
void requireNoDenyingMembers(ObjectGraph& graph, const ObjectRef& object, const ObjectSet& doomed)
{
    const ObjectState& state = stateOf(object);
    for (const auto* end : graph.ends().of(state.entity)) {
        if (!deniesDeletion(end))
            continue;
        for (const ObjectKey& key : graph.members(state, graph.edits(state), end)) {
            const ObjectRef member = graph.object(key);
            // A member that goes in the same deletion does not deny it: if A cascades to B, and B
            // denies deletion while it has A, both can go.
            if (member->isDeleted() || doomed.contains(member) || !graph.exists(stateOf(member)))
                continue;
            const NSError denial = propertyError(NSValidationRelationshipDeniedDeleteError, end->relationship,
                                                 "must be empty before the object can be deleted");
            NSError error(denial.code,
                          describe(state.key, *graph.registry().catalog().model) + ": " + denial.message());
            error.validationObject = object;
            error.validationKey = denial.validationKey;
            throw error;
        }
    }
}

/// Whether each link that deleting an object of the entity breaks is held by the object's own row, and leaves the
/// object at the other end with its other members.
bool canDeleteByKey(const ObjectGraph& graph, const NSEntityDescription* entity)
{
    return std::ranges::all_of(graph.ends().of(entity), [](const RelationshipEnd* end) {
        if (end->isTransient)
            return true;
        // An employee whose only link is a to-one department, with a visible to-many inverse,
        // passes. The department does not, since its to-many end is held by the rows of others.
        const RelationshipEnd* inverse = end->inverse;
        return !end->isHidden() && !end->isToMany && end->followers.empty() && inverse->isToMany && !inverse->isHidden()
               && inverse->followers.empty() && !hasRule(end, NSDeleteRule::Cascade) && !deniesDeletion(end);
    });
}

/// The stored links of the keys, which have been sorted.
std::vector<StoredLinks> linksByEntity(ObjectGraph& graph, const std::vector<ObjectKey>& keys)
{
    std::map<int, std::vector<ObjectKey>> keysByEntity;
    // Each entity is read on its own. The keys of one entity keep their sorted order, and the map
    // puts the entities in the order of their numbers.
    for (const ObjectKey& key : keys)
        keysByEntity[key.entity].push_back(key);
    std::vector<StoredLinks> links;
    links.reserve(keysByEntity.size());
    for (const auto& [entity, entityKeys] : keysByEntity)
        links.push_back(graph.store().rows().links(entityKeys));
    return links;
}

/// Takes out those that have to be deleted as objects, and answers them. Those deleted by key already go too.
std::vector<ObjectKey> takeKeysOfObjects(const ObjectGraph& graph, std::vector<ObjectKey>& keys)
{
    const ObjectRegistry& registry = graph.registry();
    // The answer for each entity, worked out at its first key; empty until then.
    std::vector<std::optional<bool>> isByKey(registry.catalog().model->entities().size());
    std::vector<ObjectKey> byObject;
    std::erase_if(keys, [&](const ObjectKey& key) {
        std::optional<bool>& byKey = isByKey[key.entity];
        if (!byKey)
            byKey = canDeleteByKey(graph, registry.catalog().model->entities()[key.entity]);
        if (key.isTemporary || !*byKey || registry.liveObject(key) || registry.wasDeleted(key)) {
            byObject.push_back(key);
            return true;
        }
        // Dropped without being answered, since didDeleteRows() must not be given a row that is
        // already deleted.
        return graph.changes().isDeletedRow(key);
    });
    return byObject;
}

} // namespace

std::vector<ObjectKey> deleteRowsWithoutObjects(ObjectGraph& graph, std::vector<ObjectKey> keys)
{
    std::vector<ObjectKey> byObject = takeKeysOfObjects(graph, keys);
    // Deleted one by one, an object whose members deny it is refused only until they have gone.
    const auto& entities = graph.registry().catalog().model->entities();
    const auto isDenied = [&](const ObjectKey& key) {
        return std::ranges::any_of(graph.ends().of(entities[key.entity]), deniesDeletion);
    };
    if (!keys.empty() && std::ranges::any_of(byObject, isDenied)) {
        // Nothing has been changed yet, so every key can still go back. They are not sorted here,
        // and duplicates stay.
        byObject.insert(byObject.end(), keys.begin(), keys.end());
        return byObject;
    }
    // linksByEntity() needs the order, and a key given twice must not be recorded as two deleted
    // rows.
    sortUnique(keys);

    // Everything is read before anything changes.
    std::vector<ChangeTracker::DeletedRow> deleted;
    // The deleted rows by the owner and its to-many end that they leave. If rows 4 and 7 both lead
    // to owner 2, they make one entry, and the owner is changed once for both.
    std::unordered_map<ObjectPart<RelationshipEnd>, std::vector<ObjectKey>, ObjectPartHash> formerMembers;
    for (const StoredLinks& entityLinks : linksByEntity(graph, keys)) {
        for (const StoredLinks::Entry& row : entityLinks.rows) {
            // Only rows that were found get here, which is how keys without a row are passed over.
            deleted.push_back({row.key, row.version});
            for (size_t index = row.firstTarget; index < row.firstTarget + row.targetCount; ++index) {
                const auto& [end, target] = entityLinks.targets[index];
                formerMembers[{target, end->inverse}].push_back(row.key);
            }
        }
    }
    std::vector<std::pair<ObjectRef, const RelationshipEnd*>> owners;
    for (const auto& [owner, members] : formerMembers) {
        // Owners are looked up before the deletion is recorded, because this may have to read and
        // could fail. One that no longer exists has no members to remove.
        const ObjectRef object = graph.object(owner.first);
        if (graph.exists(stateOf(object)))
            owners.emplace_back(object, owner.second);
    }

    if (!std::ranges::is_sorted(deleted, {}, &ChangeTracker::DeletedRow::key))
        std::ranges::sort(deleted, {}, &ChangeTracker::DeletedRow::key);
    graph.changes().didDeleteRows(graph.registry().shared_from_this(), std::move(deleted));
    for (const auto& [owner, end] : owners)
        removeMembers(graph, owner, end, formerMembers.at({keyOf(owner), end}));
    return byObject;
}

void rereadDeletedRows(ObjectGraph& graph)
{
    std::vector<ObjectKey> keys;
    // The tracker keeps these rows in the order of their keys, as linksByEntity() needs them.
    for (const ChangeTracker::DeletedRow& row : graph.changes().deletedRows())
        keys.push_back(row.key);
    std::vector<ChangeTracker::DeletedRow> versions;
    for (const StoredLinks& entityLinks : linksByEntity(graph, keys)) {
        for (const StoredLinks::Entry& row : entityLinks.rows)
            versions.push_back({row.key, row.version});
    }
    graph.changes().didRereadDeletedRows(versions);
}

void deleteWithRules(ObjectGraph& graph, const ObjectRef& object)
{
    std::vector<ObjectRef> doomed{object};
    ObjectSet seen{object};
    std::vector<ExistingLink> links;
    // The list grows while it is walked, so that cascades of cascades are followed. Hence the
    // index, and the copy of the owner instead of a reference, which growth would invalidate.
    // Objects already seen are not added again, which ends cycles: with A and B cascading to each
    // other, the walk stops after two.
    for (size_t index = 0; index < doomed.size(); ++index) {
        const ObjectRef owner = doomed[index];
        const ObjectState& state = stateOf(owner);
        for (const auto* end : graph.ends().of(state.entity)) {
            if (deniesDeletion(end))
                continue;
            // Marks where the links of this end begin, so that addLinksOfMembers() starts from
            // them and not from those of earlier ends.
            const size_t firstOfEnd = links.size();
            addLinksInOtherColumn(graph, owner, end, nullptr, links);
            for (const ObjectKey& key : graph.members(state, graph.edits(state), end)) {
                const ExistingLink& link = links.emplace_back(graph, owner, end, key);
                // A member that is missing or already deleted is not followed, but its link has
                // been collected and is broken with the others.
                if (hasRule(end, NSDeleteRule::Cascade) && link.memberExists() && !link.member()->isDeleted()
                    && seen.insert(link.member()).second)
                    doomed.push_back(link.member());
            }
            addLinksOfMembers(graph, links, firstOfEnd);
        }
    }

    // This has to wait until the cascade is complete, since a member found late may be the one
    // that would have denied an earlier object.
    for (const ObjectRef& each : doomed)
        requireNoDenyingMembers(graph, each, seen);
    for (const ObjectRef& each : doomed)
        graph.changes().didDelete(each);
    for (const ExistingLink& link : links)
        link.breakUp(graph);
}

bool deniesDeletion(const RelationshipEnd* end)
{
    // A Deny rule at a transient end holds nothing back, and deleteWithRules() then breaks its
    // links like those of other rules.
    return hasRule(end, NSDeleteRule::Deny) && !end->isTransient;
}

} // namespace Persistence
