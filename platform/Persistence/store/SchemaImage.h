#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace Persistence {

/// One row of SQLite's schema table, as SQLite itself writes it for a CREATE statement.
struct SchemaObject {
    enum class Kind { Table, Index, Trigger };

    Kind kind;
    /// Without quotes.
    QString name;
    /// The table that the object belongs to, without quotes.
    QString table;
    /// Null for the index that SQLite makes for a table's own primary key.
    QString sql;
    /// The number of columns that SQLite reads from a table's statement.
    int columnCount = 0;

    /// As the schema table names the kind.
    QString type() const;
};

/// The bytes of a database, from sqlite3_malloc64(), as sqlite3_deserialize() takes them over.
struct DatabaseImage {
    std::unique_ptr<unsigned char, void (*)(void*)> bytes;
    qint64 size;
};

/// A database in SQLite's file format that holds these objects, in this order, and no rows: pages of
/// 4096 bytes, incremental vacuum, and each table and index an empty page of its own. The pages are where SQLite
/// itself would put them after running the statements one by one, which costs it time in proportion to the schema
/// for each statement. Throws an NSError for a schema too large for it.
DatabaseImage schemaImage(const std::vector<SchemaObject>& objects);

} // namespace Persistence
