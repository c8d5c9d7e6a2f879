#include "NSManagedObjectContext+Uniqueness.h"

#include <Persistence/model/NSManagedObjectModel.h>

namespace OrvKit {

namespace {

std::unordered_map<ObjectRef, ObjectList> collisions(NSManagedObjectContext& context,
                                                     const std::vector<ObjectRef>& objects,
                                                     const NSEntityDescription* entity, const QStringList& constraint)
{
    try {
        return context.objectsWithEqualValues(objects, entity, constraint);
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
                      const std::vector<ObjectRef>& candidates, ConstraintConflicts& conflicts)
{
    std::vector<ObjectRef> objects;
    std::ranges::copy_if(candidates, std::back_inserter(objects),
                         [&](const ObjectRef& object) { return object->entity()->isKindOf(entity); });
    if (objects.empty())
        return;

    for (const auto& constraint : entity->uniquenessConstraints()) {
        if (constraint.isEmpty() || inheritsConstraint(entity, constraint))
            continue;
        for (auto& [object, others] : collisions(context, objects, entity, constraint))
            conflicts[object->objectID()].push_back({object, constraint, std::move(others)});
    }
    for (const auto* subentity : entity->subentities())
        collectConflicts(context, subentity, objects, conflicts);
}

ConstraintConflicts conflictsOf(NSManagedObjectContext& context, const ObjectSet& objects)
{
    std::unordered_map<const NSEntityDescription*, std::vector<ObjectRef>> objectsByRoot;
    for (const auto& object : objects) {
        if (!object->isDeleted())
            objectsByRoot[object->entity()->rootEntity()].push_back(object);
    }

    ConstraintConflicts conflicts;
    for (const auto& [root, candidates] : objectsByRoot)
        collectConflicts(context, root, candidates, conflicts);
    return conflicts;
}

} // namespace

ConstraintConflicts detectConstraintConflicts(const ContextRef& context)
{
    ObjectSet objects = context->updatedObjects();
    objects.insert(context->insertedObjects().begin(), context->insertedObjects().end());
    return conflictsOf(*context, objects);
}

std::optional<std::vector<ConstraintConflict>> detectConstraintConflicts(const ContextRef& context,
                                                                         const ObjectRef& object)
{
    auto conflicts = conflictsOf(*context, {object});
    if (conflicts.empty())
        return std::nullopt;
    return std::move(conflicts.begin()->second);
}

} // namespace OrvKit
