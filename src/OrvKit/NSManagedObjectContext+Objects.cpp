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
