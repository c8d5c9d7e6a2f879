/*
 * Opens a store file, saves to it in one transaction, and drops cached rows and members once they
 * may be out of date. Opening either sets up an empty file or checks the stored metadata against
 * the model, and keeps that metadata so that each save can tell whether the file is still the same
 * store. Saving and catching up both end in clearCaches() when data has changed, which also raises
 * the generation.
 */
#include "SQLiteStore.h"

#include "StoreInspection.h"
#include "StoreSetup.h"
#include "StoreWriting.h"

#include <Keel/NameList.h>

namespace Persistence {

namespace {

// SQLite changes this number when another connection commits, not when this one does. It can be
// compared only with earlier values from the same connection.
qint64 readDataVersion(Database& database)
{
    Statement version = database.prepare("PRAGMA data_version");
    return version.step() ? version.integer(0) : 0;
}

/// Refuses a store that was not written for the model.
std::unique_ptr<StoreLayout> readLayoutFor(Database& database, const NSManagedObjectModel& model,
                                           const RelationshipEnds& ends, const StoreMetadata& metadata)
{
    if (const QStringList differing = model.entitiesDifferingFrom(metadata); !differing.isEmpty()) {
        throw NSError(NSPersistentStoreIncompatibleVersionHashError,
                      "It was written for another model. These entities differ: " + Keel::joinedNames(differing) + '.');
    }
    return readLayout(database, model, ends);
}

} // namespace

StoreMetadata SQLiteStore::metadataOf(const QUrl& url)
{
    StoreMetadata metadata;
    StoreFile(url).read([&](Database& database) { metadata = readMetadata(database); });
    return metadata;
}

std::unique_ptr<SQLiteStore> SQLiteStore::open(const QUrl& url, const NSManagedObjectModel& model,
                                               const RelationshipEnds& ends)
{
    auto file = std::make_unique<StoreFile>(url);
    // A store that has just been set up was written for the model, with the layout that it was set up with.
    std::unique_ptr<StoreLayout> layout = file->isEmpty() ? setUpStore(*file, model, ends) : nullptr;
    const bool isNew = layout != nullptr;

    StoreMetadata metadata;
    std::pair<quint64, qint64> dataVersion;
    file->read([&](Database& database) {
        metadata = readMetadata(database);
        if (!isNew)
            layout = readLayoutFor(database, model, ends, metadata);
        // Taken in the same read as the metadata, so that the first catchUp() has a state to
        // compare with.
        dataVersion = {file->readerGeneration(), readDataVersion(database)};
    });
    return std::unique_ptr<SQLiteStore>(
        new SQLiteStore(std::move(file), std::move(metadata), dataVersion, std::move(layout)));
}

// The readers are built on references to the file and the layout, so those two members must be
// declared, and thereby initialized, before them.
SQLiteStore::SQLiteStore(std::unique_ptr<StoreFile> file, StoreMetadata metadata,
                         std::pair<quint64, qint64> dataVersion, std::unique_ptr<StoreLayout> layout)
    : _file(std::move(file))
    , _metadata(std::move(metadata))
    , _dataVersion(dataVersion)
    , _layout(std::move(layout))
    , _rows(*_file, *_layout)
    , _members(*_file, *_layout)
    , _scanner(*_file, *_layout)
{}

SaveResult SQLiteStore::save(const SaveRequest& request)
{
    SaveResult result;
    _file->write([&](Database& database) {
        // The identity check runs inside the writing transaction, and an exception from it or from
        // the writing skips the commit.
        Transaction transaction(database, Transaction::Kind::Write);
        const StoreMetadata metadata = readMetadata(database);
        if (metadata.uuid != _metadata.uuid || metadata.entityVersionHashes != _metadata.entityVersionHashes)
            throw NSError(NSPersistentStoreSaveError, "The store was migrated or replaced after it was opened.");
        result = writeChanges(database, *_layout, request);
        transaction.commit();
    });
    // Reached only after a successful save.
    clearCaches();
    return result;
}

void SQLiteStore::catchUp()
{
    _file->read([&](Database& database) {
        const auto version = std::pair(_file->readerGeneration(), readDataVersion(database));
        // The new pair is stored in any case. A change from {1, 7} to {2, 7} clears the caches
        // too, since equal numbers from different readers prove nothing.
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

} // namespace Persistence
