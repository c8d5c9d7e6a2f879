#include "NSManagedObjectContext+Objects.h"
#include "NSManagedObjectContext+Uniqueness.h"

#include <Persistence/model/NSManagedObjectModel.h>
#include <Persistence/model/NSPropertyDescription.h>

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
    explicit ConstrainedNames(const NSManagedObjectModel& model)
        : _model(model)
    {}

    /// Whether the properties may be under a constraint of an entity that has them.
    bool contain(const std::vector<const NSPropertyDescription*>& properties)
    {
        return std::ranges::any_of(properties, [&](const NSPropertyDescription* property) {
            return std::ranges::any_of(_model.entities(), [&](const NSEntityDescription* entity) {
                return (entity->isKindOf(property->entity()) || property->entity()->isKindOf(entity))
                       && namesOf(entity).contains(property->name());
            });
        });
    }

    /// Whether the object holds an unsaved value under one of its constraints.
    bool areEdited(const ObjectRef& object)
    {
        const std::set<QString>& names = namesOf(object->entity());
        return !names.empty() && std::ranges::any_of(object->changedProperties(), [&](const auto* property) {
            return names.contains(property->name());
        });
    }

private:
    const std::set<QString>& namesOf(const NSEntityDescription* entity)
    {
        auto found = _namesByEntity.find(entity);
        if (found != _namesByEntity.end())
            return found->second;
        std::set<QString> names;
        for (const auto* declaring = entity; declaring; declaring = declaring->superentity()) {
            for (const QStringList& constraint : declaring->uniquenessConstraints())
                names.insert(constraint.begin(), constraint.end());
        }
        return _namesByEntity.emplace(entity, std::move(names)).first->second;
    }

    const NSManagedObjectModel& _model;
    std::unordered_map<const NSEntityDescription*, std::set<QString>> _namesByEntity;
};

/// Those of the updated objects that the conflicts name and that have none of their own. They hold their stored
/// values under every constraint, and so collide only with changed objects, which list them.
ConstraintConflicts conflictsOfNamed(NSManagedObjectContext& context, const ConstraintConflicts& conflicts,
                                     const ObjectList& updated)
{
    if (conflicts.empty() || updated.isEmpty())
        return {};
    ObjectSet named;
    for (const auto& [id, found] : conflicts) {
        for (const ConstraintConflict& conflict : found)
            named.insert(conflict.conflictingObjects.begin(), conflict.conflictingObjects.end());
    }
    ObjectSet unlisted;
    for (const auto& [object, index] : updated.indexesOf(named)) {
        if (!conflicts.contains(object->objectID()))
            unlisted.insert(object);
    }
    return conflictsOf(context, unlisted);
}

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
    // holds an unsaved value under one was checked as it was given it. The others hold their stored values there: a
    // changed object that collides with one has found its row, so it lists it already, and only those and the objects
    // that have conflicts need be compared. The updated objects that need no check were given values under no
    // constraint alike, and their stored values collided with no other object's then: they need no compare.
    ConstrainedNames constrained(*context->managedObjectModel());
    for (const UpdatedObjects::Group& group : changes.updates.groups) {
        if (constrained.contain(group.properties))
            return detectConstraintConflicts(context);
    }
    ObjectsByRoot added;
    for (const ObjectRef& object : updatedObjectsToCheck(context, changes.updates.objects)) {
        if (!object->isDeleted() && !constrained.areEdited(object)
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
    ObjectSet objects = context->updatedObjectsToCheck();
    objects.insert(context->insertedObjects().begin(), context->insertedObjects().end());
    ConstraintConflicts conflicts = conflictsOf(*context, objects);
    // The others hold their stored values under every constraint, and those collided with no other object's when
    // they were given their values: one that collides now does so with an object checked here, which lists it.
    conflicts.merge(conflictsOfNamed(*context, conflicts, context->updatedObjects()));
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
