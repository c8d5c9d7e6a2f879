#pragma once

#include <Persistence/model/StoreMetadata.h>
#include <Persistence/values/Forward.h>

#include <QUrl>

namespace Persistence {

class SQLiteStore;
struct Catalog;

inline const QString NSSQLiteStoreType = QStringLiteral("SQLite");

/// Where a store is. An empty file is set up as a new store, and /dev/null is a store in memory.
struct NSPersistentStoreDescription {
    QUrl url;
    QString type = NSSQLiteStoreType;
    bool shouldAddStoreAsynchronously = false;
};

/// Joins a model and its one store.
class NSPersistentStoreCoordinator {
public:
    explicit NSPersistentStoreCoordinator(ModelRef model);
    ~NSPersistentStoreCoordinator();

    /// Throws an NSError, and logs it.
    static StoreMetadata metadataForPersistentStore(const QUrl& url);

    const ModelRef& managedObjectModel() const;
    /// Throws an NSError, and logs it. The file must exist.
    void addPersistentStore(const NSPersistentStoreDescription& description);

private:
    friend class ObjectGraph;

    std::shared_ptr<Catalog> _catalog;
    std::unique_ptr<SQLiteStore> _store;
};

} // namespace Persistence
