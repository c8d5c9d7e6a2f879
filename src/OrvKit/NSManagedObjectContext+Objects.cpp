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

std::vector<ObjectRef> updatedObjectsMade(const ContextRef& context, const ObjectList& objects)
{
    // A few objects are looked up one by one; many, which were mostly given their values by their IDs, against the
    // made ones.
    constexpr int fewObjects = 1000;
    std::vector<ObjectRef> made;
    if (objects.size() <= fewObjects) {
        for (ObjectRef& object : objects.madeObjects()) {
            if (object->isUpdated())
                made.push_back(std::move(object));
        }
        return made;
    }
    std::vector<std::pair<int, ObjectRef>> found;
    for (const auto& [object, index] : objects.indexesOf(context->updatedObjectsMade()))
        found.emplace_back(index, object);
    std::ranges::sort(found, {}, &std::pair<int, ObjectRef>::first);
    for (auto& [index, object] : found)
        made.push_back(std::move(object));
    return made;
}

std::unordered_map<NSManagedObjectID, std::vector<NSError>> validationErrorsByObjectID(const ContextRef& context)
{
    std::unordered_map<NSManagedObjectID, std::vector<NSError>> errorsByID;
    // The objects that hold shared values have none: their values were checked as they were given.
    for (const auto& object : changedObjects(context, context->updatedObjectsMade())) {
        if (auto errors = validationErrors(object))
            errorsByID.emplace(object->objectID(), std::move(*errors));
    }
    return errorsByID;
}

} // namespace OrvKit
