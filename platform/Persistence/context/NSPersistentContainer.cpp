/*
 * Builds the coordinator and its context at once, but opens no store until loadPersistentStores()
 * runs through the descriptions. The model and the coordinator are reached through the context, so
 * there is no second copy to keep in step.
 */
#include "NSPersistentContainer.h"

namespace Persistence {

NSPersistentContainer::NSPersistentContainer(QString name, ModelRef model)
    : _name(std::move(name))
    , _viewContext(
          std::make_shared<NSManagedObjectContext>(std::make_shared<NSPersistentStoreCoordinator>(std::move(model))))
{}

const QString& NSPersistentContainer::name() const
{
    return _name;
}

const ModelRef& NSPersistentContainer::managedObjectModel() const
{
    return _viewContext->managedObjectModel();
}

const std::shared_ptr<NSPersistentStoreCoordinator>& NSPersistentContainer::persistentStoreCoordinator() const
{
    return _viewContext->persistentStoreCoordinator();
}

const ContextRef& NSPersistentContainer::viewContext() const
{
    return _viewContext;
}

const std::vector<NSPersistentStoreDescription>& NSPersistentContainer::persistentStoreDescriptions() const
{
    return _descriptions;
}

void NSPersistentContainer::setPersistentStoreDescriptions(std::vector<NSPersistentStoreDescription> descriptions)
{
    _descriptions = std::move(descriptions);
}

void NSPersistentContainer::loadPersistentStores(const CompletionHandler& completionHandler)
{
    // The handler must not replace the descriptions, since this loop still walks them. With none
    // set, it is never called.
    for (const NSPersistentStoreDescription& description : _descriptions) {
        std::optional<NSError> failure;
        try {
            persistentStoreCoordinator()->addPersistentStore(description);
        } catch (const NSError& error) {
            failure = error;
        }
        // Called outside the try block, so an NSError that the handler throws is not taken for a
        // failed load.
        completionHandler(description, failure);
    }
}

} // namespace Persistence
