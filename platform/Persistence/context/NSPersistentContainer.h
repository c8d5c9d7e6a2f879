#pragma once

#include "NSManagedObjectContext.h"
#include "NSPersistentStoreCoordinator.h"

#include <functional>

namespace Persistence {

/// A model, its store and the one context that works on them.
class NSPersistentContainer {
public:
    NSPersistentContainer(QString name, ModelRef model);

    const QString& name() const;
    const ModelRef& managedObjectModel() const;
    const std::shared_ptr<NSPersistentStoreCoordinator>& persistentStoreCoordinator() const;
    const ContextRef& viewContext() const;

    const std::vector<NSPersistentStoreDescription>& persistentStoreDescriptions() const;
    void setPersistentStoreDescriptions(std::vector<NSPersistentStoreDescription> descriptions);

    /// Calls the handler for each description, with the reason if its store could not be loaded.
    using CompletionHandler = std::function<void(const NSPersistentStoreDescription&, const std::optional<NSError>&)>;
    void loadPersistentStores(const CompletionHandler& completionHandler);

private:
    QString _name;
    ContextRef _viewContext;
    std::vector<NSPersistentStoreDescription> _descriptions;
};

} // namespace Persistence
