#pragma once

#include "Statement.h"

#include <QHash>

#include <chrono>
#include <unordered_map>

namespace Persistence {

/// One SQLite connection, hardened against hostile files. Everything here throws an SQLiteError.
class Database {
public:
    enum class Access { ReadOnly, ReadWrite };

    static constexpr std::chrono::milliseconds defaultBusyTimeout{3000};

    /// Takes a URI. A file is never created.
    Database(const QString& uri, Access access);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Statements are kept for the next time. One text must not be in use twice at once.
    Statement prepare(const QString& sql);
    /// Prepares and runs; tells how many rows the statement itself changed.
    int execute(const QString& sql, const std::vector<SqlValue>& values = {});

    void setBusyTimeout(std::chrono::milliseconds timeout);
    /// Reads the file's header, without creating the files of a write-ahead log as a query would.
    bool isInWalMode() const;
    sqlite3* handle() const { return _connection.get(); }

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
    std::unordered_map<QString, std::shared_ptr<sqlite3_stmt>> _statements;
};

/// A transaction, which is rolled back unless it is committed.
class Transaction {
public:
    enum class Kind { Read, Write };

    Transaction(Database& database, Kind kind);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& _database;
};

} // namespace Persistence
