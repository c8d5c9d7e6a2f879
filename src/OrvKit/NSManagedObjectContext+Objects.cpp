#include "NSManagedObject+Validation.h"
#include "NSManagedObjectContext+Objects.h"

namespace OrvKit {

ObjectRef makeAndInsertObject(const ContextRef& context, const NSEntityDescription* entity)
{
    return context->insertObject(entity);
}

namespace {

ObjectSet changedObjects(const ContextRef& context, const ObjectSet& updated)
{
    ObjectSet objects = updated;
    objects.insert(context->insertedObjects().begin(), context->insertedObjects().end());
    const ObjectList deleted = context->deletedObjects();
    objects.insert(deleted.begin(), deleted.end());
    return objects;
}

} // namespace

ObjectSet changedObjects(const ContextRef& context)
{
    const ObjectList updated = context->updatedObjects();
    return changedObjects(context, ObjectSet(updated.begin(), updated.end()));
}

std::vector<ObjectRef> updatedObjectsToCheck(const ContextRef& context, const ObjectList& objects)
{
    // A few objects are looked up one by one, since only a held one can be among them; many, which were mostly given
    // their values alike, against those to check.
    constexpr int fewObjects = 1000;
    const ObjectSet& toCheck = context->updatedObjectsToCheck();
    std::vector<ObjectRef> found;
    if (objects.size() <= fewObjects) {
        for (ObjectRef& object : objects.madeObjects()) {
            if (toCheck.contains(object))
                found.push_back(std::move(object));
        }
        return found;
    }
    std::vector<std::pair<int, ObjectRef>> placed;
    for (const auto& [object, index] : objects.indexesOf(toCheck))
        placed.emplace_back(index, object);
    std::ranges::sort(placed, {}, &std::pair<int, ObjectRef>::first);
    for (auto& [index, object] : placed)
        found.push_back(std::move(object));
    return found;
}

std::unordered_map<NSManagedObjectID, std::vector<NSError>> validationErrorsByObjectID(const ContextRef& context)
{
    std::unordered_map<NSManagedObjectID, std::vector<NSError>> errorsByID;
    // The other updated objects have none: their values were checked as they were given.
    for (const auto& object : changedObjects(context, context->updatedObjectsToCheck())) {
        if (auto errors = validationErrors(object))
            errorsByID.emplace(object->objectID(), std::move(*errors));
    }
    return errorsByID;
}

} // namespace OrvKit
