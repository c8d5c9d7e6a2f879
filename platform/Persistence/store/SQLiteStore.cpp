#include "SQLiteStore.h"

#include "StoreInspection.h"
#include "StoreSetup.h"
#include "StoreWriting.h"

namespace Persistence {

namespace {

qint64 readDataVersion(Database& database)
{
    Statement version = database.prepare("PRAGMA data_version");
    return version.step() ? version.integer(0) : 0;
}

} // namespace

StoreMetadata SQLiteStore::metadataOf(const QUrl& url)
{
    StoreMetadata metadata;
    StoreFile(url).read([&](Database& database) { metadata = readMetadata(database); });
    return metadata;
}

SQLiteStore::SQLiteStore(const QUrl& url, const NSManagedObjectModel& model, const RelationshipEnds& ends)
    : _file(url)
    , _layout(open(model, ends))
    , _rows(_file, *_layout)
    , _members(_file, *_layout)
    , _scanner(_file, *_layout)
{}

SaveResult SQLiteStore::save(const SaveRequest& request)
{
    SaveResult result;
    _file.write([&](Database& database) {
        Transaction transaction(database, Transaction::Kind::Write);
        const StoreMetadata metadata = readMetadata(database);
        if (metadata.uuid != _metadata.uuid || metadata.entityVersionHashes != _metadata.entityVersionHashes)
            throw NSError(NSPersistentStoreSaveError, "The store was migrated or replaced after it was opened.");
        result = writeChanges(database, *_layout, request);
        transaction.commit();
    });
    clearCaches();
    return result;
}

void SQLiteStore::catchUp()
{
    _file.read([&](Database& database) {
        const auto version = std::pair(_file.readerGeneration(), readDataVersion(database));
        if (std::exchange(_dataVersion, version) != version)
            clearCaches();
    });
}

void SQLiteStore::clearCaches()
{
    _rows.clearCache();
    _members.clearCache();
    ++_generation;
}

std::unique_ptr<StoreLayout> SQLiteStore::open(const NSManagedObjectModel& model, const RelationshipEnds& ends)
{
    if (_file.isEmpty())
        setUpStore(_file, model, ends);

    std::unique_ptr<StoreLayout> layout;
    _file.read([&](Database& database) {
        _metadata = readMetadata(database);
        if (const QStringList differing = model.entitiesDifferingFrom(_metadata); !differing.isEmpty()) {
            throw NSError(NSPersistentStoreIncompatibleVersionHashError,
                          "It was written for another model. These entities differ: " + differing.join(", ") + '.');
        }
        layout = readLayout(database, model, ends);
        _dataVersion = {_file.readerGeneration(), readDataVersion(database)};
    });
    return layout;
}

} // namespace Persistence
