#include "NSManagedObject+Validation.h"
#include "NSManagedObjectContext+Objects.h"

namespace OrvKit {

ObjectRef makeAndInsertObject(const ContextRef& context, const NSEntityDescription* entity)
{
    return context->insertObject(entity);
}

ObjectSet changedObjects(const ContextRef& context)
{
    ObjectSet objects = context->updatedObjects();
    objects.insert(context->insertedObjects().begin(), context->insertedObjects().end());
    const ObjectList deleted = context->deletedObjects();
    objects.insert(deleted.begin(), deleted.end());
    return objects;
}

std::unordered_map<NSManagedObjectID, std::vector<NSError>> validationErrorsByObjectID(const ContextRef& context)
{
    std::unordered_map<NSManagedObjectID, std::vector<NSError>> errorsByID;
    for (const auto& object : changedObjects(context)) {
        if (auto errors = validationErrors(object))
            errorsByID.emplace(object->objectID(), std::move(*errors));
    }
    return errorsByID;
}

} // namespace OrvKit
