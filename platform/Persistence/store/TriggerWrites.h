#pragma once

#include "Database.h"
#include "SaveRequest.h"
#include "StoreLayout.h"

namespace Persistence {

/// While it lives, notes each row of an entity's table or a join table that the store's own triggers change on the
/// connection. SQLite's pre-update hook reports every row that a statement changes, those of its triggers included,
/// and how deep in triggers the change is made: the rows at the top are those of Orvel's own statements.
class TriggerWrites {
public:
    /// So many rows are noted at most, each once however often it changes.
    static constexpr size_t noteLimit = SaveResult::triggeredLimit;

    /// Reads where the file keeps the columns that it needs. Throws an SQLiteError.
    TriggerWrites(Database& database, const StoreLayout& layout);
    TriggerWrites(const TriggerWrites&) = delete;
    TriggerWrites& operator=(const TriggerWrites&) = delete;
    ~TriggerWrites();

    /// What the triggers have changed so far, each row once, in the order of the keys. A row that only a join table
    /// names is looked up for its entity, and left out if it is gone. Throws an SQLiteError.
    std::vector<TriggeredChange> changes() const;
    /// Whether the triggers changed more rows than are noted.
    bool isIncomplete() const { return _isIncomplete; }

private:
    /// A column that holds keys, with the table in which they are.
    struct KeyColumn {
        int position = 0;
        const NSEntityDescription* root = nullptr;
    };
    struct Table {
        /// For an entity's table: the root entity, and where the row's entity number is.
        const NSEntityDescription* root = nullptr;
        std::optional<int> entityColumn;
        /// By position: whether the column holds only what the store keeps itself.
        std::vector<bool> isUpkeep;
        /// For a join table.
        std::vector<KeyColumn> keyColumns;
    };
    /// A row as the hook saw it, and then what it has undergone in all. Without an entity number, the row is one that
    /// a join table names.
    struct Note {
        qint64 key = 0;
        std::optional<qint64> entityNumber;
        const NSEntityDescription* root = nullptr;
        TriggeredChange::Kind kind = TriggeredChange::Kind::Changed;
        bool isUpkeep = false;
    };
    /// The root entity of the row's table, and its key.
    using RowId = std::pair<const NSEntityDescription*, qint64>;

    /// What the row has undergone after the earlier change and then the later one.
    static std::optional<Note> followedBy(const Note& earlier, Note later);
    static void noteChange(void* data, sqlite3* connection, int operation, const char* schema, const char* table,
                           long long oldKey, long long newKey);
    void noteRow(sqlite3* connection, const Table& table, int operation, qint64 oldKey, qint64 newKey);
    void noteLinks(sqlite3* connection, const Table& table, int operation);
    void note(const Note& note);
    void readPositions(const QByteArray& name, Table table, const QSet<QString>& upkeep,
                       const QHash<QString, const NSEntityDescription*>& keyColumns);

    Database& _database;
    const StoreLayout& _layout;
    /// By the table's name in upper case.
    QHash<QByteArray, Table> _tables;
    std::map<RowId, Note> _notes;
    bool _isIncomplete = false;
};

} // namespace Persistence
