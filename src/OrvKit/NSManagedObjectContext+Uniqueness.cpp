#include "NSManagedObjectContext+Uniqueness.h"

#include <Persistence/model/NSManagedObjectModel.h>

namespace OrvKit {

using Persistence::NSError;

namespace {

/// The changed objects that can share values with the objects that are checked, which then hold their stored values
/// under the constraints; all when there is no such list.
using Candidates = const std::vector<ObjectRef>*;

std::unordered_map<ObjectRef, ObjectList> collisions(NSManagedObjectContext& context,
                                                     const std::vector<ObjectRef>& objects,
                                                     const NSEntityDescription* entity, const QStringList& constraint,
                                                     Candidates candidates)
{
    try {
        return candidates ? context.objectsWithEqualStoredValues(objects, entity, constraint, *candidates)
                          : context.objectsWithEqualValues(objects, entity, constraint);
    } catch (const NSError&) {
        // The other constraints may still be checked.
        return {};
    }
}

bool inheritsConstraint(const NSEntityDescription* entity, const QStringList& constraint)
{
    for (const auto* ancestor = entity->superentity(); ancestor; ancestor = ancestor->superentity()) {
        if (std::ranges::count(ancestor->uniquenessConstraints(), constraint) > 0)
            return true;
    }
    return false;
}

/// Checks each constraint against all objects of the entity that declares it, from the given entity downwards.
void collectConflicts(NSManagedObjectContext& context, const NSEntityDescription* entity,
                      const std::vector<ObjectRef>& checked, Candidates candidates, ConstraintConflicts& conflicts)
{
    // The objects are grouped by their root entity already.
    std::vector<ObjectRef> kindOf;
    if (entity->superentity()) {
        std::ranges::copy_if(checked, std::back_inserter(kindOf),
                             [&](const ObjectRef& object) { return object->entity()->isKindOf(entity); });
    }
    const std::vector<ObjectRef>& objects = entity->superentity() ? kindOf : checked;
    if (objects.empty())
        return;

    for (const auto& constraint : entity->uniquenessConstraints()) {
        if (constraint.isEmpty() || inheritsConstraint(entity, constraint))
            continue;
        for (auto& [object, others] : collisions(context, objects, entity, constraint, candidates))
            conflicts[object->objectID()].push_back({object, constraint, std::move(others)});
    }
    for (const auto* subentity : entity->subentities())
        collectConflicts(context, subentity, objects, candidates, conflicts);
}

using ObjectsByRoot = std::unordered_map<const NSEntityDescription*, std::vector<ObjectRef>>;

ConstraintConflicts conflictsOf(NSManagedObjectContext& context, const ObjectsByRoot& objectsByRoot,
                                Candidates candidates = nullptr)
{
    ConstraintConflicts conflicts;
    for (const auto& [root, checked] : objectsByRoot)
        collectConflicts(context, root, checked, candidates, conflicts);
    return conflicts;
}

ConstraintConflicts conflictsOf(NSManagedObjectContext& context, const ObjectSet& objects)
{
    ObjectsByRoot objectsByRoot;
    for (const auto& object : objects) {
        if (!object->isDeleted())
            objectsByRoot[object->entity()->rootEntity()].push_back(object);
    }
    return conflictsOf(context, objectsByRoot);
}

/// The names under the constraints of each entity, gathered once: the updates of a change may be a million, of a few
/// entities.
class ConstrainedNames {
public:
    bool areEdited(const ObjectUpdate& update)
    {
        const auto* entity = update.object->entity();
        auto found = _namesByEntity.find(entity);
        if (found == _namesByEntity.end())
            found = _namesByEntity.emplace(entity, namesOf(entity)).first;
        const std::set<QString>& names = found->second;
        return !names.empty() && std::ranges::any_of(update.changes, [&](const Change& change) {
            return names.contains(change.property()->name());
        });
    }

private:
    static std::set<QString> namesOf(const NSEntityDescription* entity)
    {
        std::set<QString> names;
        for (; entity; entity = entity->superentity()) {
            for (const QStringList& constraint : entity->uniquenessConstraints())
                names.insert(constraint.begin(), constraint.end());
        }
        return names;
    }

    std::unordered_map<const NSEntityDescription*, std::set<QString>> _namesByEntity;
};

} // namespace

ConstraintConflicts detectConstraintConflicts(const ContextRef& context, const ObjectSet& objects)
{
    return conflictsOf(*context, objects);
}

ConstraintConflicts updatedConstraintConflicts(const ContextRef& context, ConstraintConflicts conflicts,
                                               const CoreDataChanges& changes)
{
    if (!changes.insertions.empty() || !changes.deletions.isEmpty() || !changes.refreshes.empty())
        return detectConstraintConflicts(context);

    // Unless the change edits a value under a constraint, every conflict found before still holds, and an object that
    // had changes before was checked then. A newly updated one still holds its stored values: a changed object that
    // collides with it has found its row, so it lists it already, and only those and the new ones need be compared.
    // One pass over the updates reads each object once. Rows updated by their IDs have been given no constrained value,
    // and collide with no other object's: they need no compare.
    ConstrainedNames constrained;
    ObjectsByRoot added;
    for (const ObjectUpdate& update : changes.updates) {
        if (constrained.areEdited(update))
            return detectConstraintConflicts(context);
        const ObjectRef& object = update.object;
        if (object->isUpdated() && !object->isDeleted() && !update.hadChangesBefore
            && (conflicts.empty() || !conflicts.contains(object->objectID())))
            added[object->entity()->rootEntity()].push_back(object);
    }
    if (added.empty())
        return conflicts;
    std::vector<ObjectRef> candidates;
    for (const auto& [id, list] : conflicts)
        candidates.push_back(list.front().object);
    conflicts.merge(conflictsOf(*context, added, &candidates));
    return conflicts;
}

ConstraintConflicts detectConstraintConflicts(const ContextRef& context)
{
    ObjectSet objects = context->updatedObjectsMade();
    objects.insert(context->insertedObjects().begin(), context->insertedObjects().end());
    ConstraintConflicts conflicts = conflictsOf(*context, objects);
    // The rows updated by their IDs hold their stored values under every constraint, and those collided with no other
    // object's when they were updated: one that collides now does so with a made object, which lists it.
    const ObjectList updatedRows = context->updatedRows();
    if (conflicts.empty() || updatedRows.isEmpty())
        return conflicts;
    ObjectSet named;
    for (const auto& [id, found] : conflicts) {
        for (const ConstraintConflict& conflict : found)
            named.insert(conflict.conflictingObjects.begin(), conflict.conflictingObjects.end());
    }
    ObjectSet rows;
    for (const auto& [object, index] : updatedRows.indexesOf(named))
        rows.insert(object);
    conflicts.merge(conflictsOf(*context, rows));
    return conflicts;
}

std::optional<std::vector<ConstraintConflict>> detectConstraintConflicts(const ContextRef& context,
                                                                         const ObjectRef& object)
{
    auto conflicts = conflictsOf(*context, ObjectSet{object});
    if (conflicts.empty())
        return std::nullopt;
    return std::move(conflicts.begin()->second);
}

} // namespace OrvKit
