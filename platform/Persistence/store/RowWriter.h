#pragma once

#include "Database.h"
#include "SaveRequest.h"
#include "StoreLayout.h"

namespace Persistence {

/// Writes the rows of entity tables during a save. Everything here throws an NSError that names the object.
class RowWriter {
public:
    RowWriter(Database& database, const StoreLayout& layout, const PermanentKeys& permanentKeys);

    /// The versions of rows as they are stored now, in the order of their keys. A row that is gone has none.
    using StoredVersions = std::vector<std::pair<ObjectKey, qint64>>;
    /// In one statement for each entity, however many rows they are.
    StoredVersions storedVersions(const std::vector<const std::vector<RowChange>*>& changes);

    enum class Absence { Allowed, Conflict };
    /// Throws if another program has changed the row since it was read.
    void requireUnchanged(const RowChange& change, const StoredVersions& versions, Absence absence);
    /// Throws if another program has deleted the row.
    void requireExisting(const ObjectKey& key, const StoredVersions& versions);

    void insert(const RowChange& change);
    /// Updates and deletes of rows of one entity that change alike, as when a value was set on many, are written
    /// together, a statement for each few hundred: finish() writes what is kept back.
    void update(const RowChange& change);
    void remove(const ObjectKey& key);
    bool changesUniqueValues(const RowChange& change) const;
    /// Empties those changed columns that are under a uniqueness constraint, so that objects can trade values.
    void releaseUniqueValues(const RowChange& change);
    void finish();

private:
    struct Assignments {
        QStringList columns;
        std::vector<SqlValue> values;

        void add(const QString& column, SqlValue value);
    };

    /// Rows that a save changes alike and in a row: deleted, or updated with the same values.
    struct Group {
        enum class Kind { Update, Delete };
        Kind kind = Kind::Update;
        int entity = -1;
        Assignments assignments;
        /// With the versions that their changes were read from.
        std::vector<std::pair<ObjectKey, qint64>> rows;
    };

    void keep(Group::Kind kind, const ObjectKey& key, qint64 version, Assignments assignments);
    void writeGroup(const Group& group);
    /// Row by row, which names the one that fails.
    void writeEach(const Group& group);
    void updateRow(const ObjectKey& key, qint64 version, const Assignments& assignments);
    void removeRow(const ObjectKey& key);
    static std::optional<qint64> storedVersion(const ObjectKey& key, const StoredVersions& versions);
    /// Those of the rows of the entity's table that have the keys, which must be in their order.
    void addStoredVersions(StoredVersions& versions, int entityIndex, const std::vector<qint64>& keys);
    std::optional<qint64> storedVersion(const ObjectKey& key);
    void assignAttribute(Assignments& assignments, const NSAttributeDescription* attribute, const Value& value) const;
    void assignTargets(Assignments& assignments, const Edits& edits) const;
    void updateColumns(const ObjectKey& key, Assignments assignments);
    const QString& updateStatement(int entity, const QStringList& columns);
    void changeRow(const ObjectKey& key, const QString& sql, const std::vector<SqlValue>& values);
    NSError refusal(int code, const ObjectKey& key, const QString& reason) const;

    Database& _database;
    const StoreLayout& _layout;
    const PermanentKeys& _permanentKeys;
    std::unordered_map<int, QString> _versionQueries;
    std::unordered_map<int, QString> _deleteStatements;
    std::map<std::tuple<Group::Kind, int, QStringList>, QString> _groupStatements;
    std::unordered_set<const NSPropertyDescription*> _uniqueProperties;
    Group _group;
    struct {
        int entity = -1;
        QStringList columns;
        QString sql;
    } _lastUpdate;
};

/// The primary key that the object has once it is saved.
qint64 primaryKeyOf(const ObjectKey& key, const PermanentKeys& permanentKeys);

} // namespace Persistence
