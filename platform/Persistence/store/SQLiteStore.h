#pragma once

#include "MemberReader.h"
#include "RowReader.h"
#include "SaveRequest.h"
#include "TableScanner.h"

#include <Persistence/model/StoreMetadata.h>

namespace Persistence {

/// An open store. Everything here throws an NSError.
class SQLiteStore {
public:
    static StoreMetadata metadataOf(const QUrl& url);

    /// Sets an empty file up as a new store. Refuses a store that was not written for the model.
    static std::unique_ptr<SQLiteStore> open(const QUrl& url, const NSManagedObjectModel& model,
                                             const RelationshipEnds& ends);

    const QString& uuid() const { return _metadata.uuid; }
    const StoreLayout& layout() const { return *_layout; }
    RowReader& rows() { return _rows; }
    MemberReader& members() { return _members; }
    TableScanner& scanner() { return _scanner; }

    /// All or nothing, in one transaction.
    SaveResult save(const SaveRequest& request);

    /// Clears the caches if anybody has saved since the last call.
    void catchUp();
    void clearCaches();
    /// Grows whenever the caches are cleared: a row of an earlier generation may be out of date.
    quint64 generation() const { return _generation; }

private:
    SQLiteStore(std::unique_ptr<StoreFile> file, StoreMetadata metadata, std::pair<quint64, qint64> dataVersion,
                std::unique_ptr<StoreLayout> layout);

    std::unique_ptr<StoreFile> _file;
    StoreMetadata _metadata;
    /// The reader's generation, and its data version, which means nothing to another reader.
    std::pair<quint64, qint64> _dataVersion;
    std::unique_ptr<StoreLayout> _layout;
    RowReader _rows;
    MemberReader _members;
    TableScanner _scanner;
    quint64 _generation = 1;
};

} // namespace Persistence
