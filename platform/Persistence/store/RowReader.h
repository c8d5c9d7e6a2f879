#pragma once

#include "BoundedCache.h"
#include "ExternalData.h"
#include "Row.h"
#include "StoreFile.h"
#include "StoreLayout.h"

#include <span>

namespace Persistence {

/// What a delete needs of stored rows: their versions and where their to-one ends lead.
struct StoredLinks {
    struct Entry {
        ObjectKey key;
        qint64 version = 0;
        /// Those from here on in `targets`.
        size_t firstTarget = 0;
        size_t targetCount = 0;
    };

    /// In the order of the keys. Keys without a row are left out.
    std::vector<Entry> rows;
    std::vector<std::pair<const RelationshipEnd*, ObjectKey>> targets;
};

/// Reads the rows of objects, and keeps the latest few megabytes of them. Reading throws an NSError.
class RowReader {
public:
    RowReader(StoreFile& file, const StoreLayout& layout);

    /// Null when the store has no such object.
    RowRef row(const ObjectKey& key);
    bool isCached(const ObjectKey& key) const { return _rows.find(key); }
    /// Reads those of the rows that are not cached in one go. It stops early when they are large. Keys that are sorted,
    /// of one entity and close together are read in one walk along the table.
    void prefetch(std::span<const ObjectKey> keys);
    /// Of the rows of the keys, which must be sorted, unique and of one entity, in one pass over the table at most.
    /// Nothing is cached.
    StoredLinks links(std::span<const ObjectKey> keys);
    /// A value that the object's row leaves out.
    Value largeValue(const ObjectKey& key, const NSAttributeDescription* attribute);

    void clearCache();

private:
    /// Selects the version, then each attribute, then the key and the entity number of each target.
    struct Query {
        QString sql;
        /// The same for a range of keys, with the key first.
        QString rangeSql;
        std::vector<const NSAttributeDescription*> attributes;
        std::vector<const RelationshipEnd*> ends;
    };

    const Query& queryFor(const NSEntityDescription* entity);
    RowRef read(Database& database, const ObjectKey& key);
    /// The row at the statement's current step, whose columns are the query's from the given one on.
    RowRef decode(const Statement& statement, int firstColumn, const NSEntityDescription* entity,
                  const Query& query) const;
    /// Whether it has read the rows of the keys by walking the range between the first and the last.
    bool walk(Database& database, std::span<const ObjectKey> keys);

    StoreFile& _file;
    const StoreLayout& _layout;
    ExternalData _externalData;
    std::unordered_map<const NSEntityDescription*, Query> _queries;
    BoundedCache<ObjectKey, RowRef> _rows;
    BoundedCache<ObjectPart<NSAttributeDescription>, Value, ObjectPartHash> _largeValues;
};

/// The version of a row as an SQL expression, whatever its column holds.
inline const QString rowVersion = QStringLiteral("ifnull(CAST(Z_OPT AS INTEGER), 0)");

/// An SQL expression for the entity number of what a to-one end of the row `t` leads to; NULL for a dangling key.
QString targetEntityNumber(const StoreLayout& layout, const RelationshipEnd* end);

/// The object whose primary key is in the column and whose entity number is in the next, if it is of the entity.
std::optional<ObjectKey> readObjectKey(const StoreLayout& layout, const Statement& row, int column,
                                       const NSEntityDescription* entity);

} // namespace Persistence
