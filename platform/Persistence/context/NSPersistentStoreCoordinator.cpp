/*
 * Opens the one SQLite store for a model and records its UUID in the catalog, which other holders
 * share. Failures pass through a wrapper that adds which store was meant.
 */
#include "NSPersistentStoreCoordinator.h"

#include "Catalog.h"
#include "LoggedFailure.h"

#include <Persistence/store/SQLiteStore.h>

namespace Persistence {

namespace {

QString cannotOpen(const QUrl& url)
{
    return QString("Cannot open the store %1.").arg(url.toDisplayString(QUrl::PreferLocalFile));
}

} // namespace

NSPersistentStoreCoordinator::NSPersistentStoreCoordinator(ModelRef model)
    : _catalog(std::make_shared<Catalog>(std::move(model)))
{}

// Defined here, where SQLiteStore is a complete type, as the unique pointer to it needs.
NSPersistentStoreCoordinator::~NSPersistentStoreCoordinator() = default;

StoreMetadata NSPersistentStoreCoordinator::metadataForPersistentStore(const QUrl& url)
{
    return withFailureLogged(cannotOpen(url), [&] { return SQLiteStore::metadataOf(url); });
}

const ModelRef& NSPersistentStoreCoordinator::managedObjectModel() const
{
    return _catalog->model;
}

void NSPersistentStoreCoordinator::addPersistentStore(const NSPersistentStoreDescription& description)
{
    withFailureLogged(cannotOpen(description.url), [&] {
        // Thrown inside the wrapper, so this refusal is logged like a failed opening.
        if (_store || description.type != NSSQLiteStoreType)
            throw NSError(NSPersistentStoreOpenError, "There can be only one store, and it must be an SQLite store.");
        // If opening throws, _store stays null and a later call can try again.
        _store = SQLiteStore::open(description.url, *_catalog->model, _catalog->ends);
        _catalog->storeUuid = _store->uuid();
    });
}

} // namespace Persistence
