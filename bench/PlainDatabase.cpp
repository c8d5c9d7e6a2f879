/*
 * A thin layer over one SQLite connection, for running SQL without Core Data. Both run methods
 * work through Statement, which turns SQLite's error codes into exceptions and can be run again
 * with another key. Statements live within a single call, so they are finalized before the
 * connection closes, as sqlite3_close() requires.
 */
#include "PlainDatabase.h"

#include <Keel/ExceptionError.h>

#include <sqlite3.h>

namespace Bench {

class PlainDatabase::Statement {
public:
    Statement(sqlite3* database, const QString& sql)
        : _database(database)
    {
        sqlite3_stmt* statement = nullptr;
        expect(SQLITE_OK, sqlite3_prepare_v2(database, qUtf8Printable(sql), -1, &statement, nullptr));
        _statement.reset(statement, sqlite3_finalize);
    }

    void bind(qint64 key) { sqlite3_bind_int64(_statement.get(), 1, key); }

    int run()
    {
        int rows = 0;
        while (sqlite3_step(_statement.get()) == SQLITE_ROW)
            ++rows;
        // The loop ends on an error as well as at the last row. Reset then returns the error of
        // that last step, and it also readies the statement for the next bind().
        expect(SQLITE_OK, sqlite3_reset(_statement.get()));
        return rows;
    }

private:
    void expect(int expected, int status) const
    {
        if (status != expected)
            throw Keel::ExceptionError(sqlite3_errmsg(_database));
    }

    sqlite3* _database;
    std::shared_ptr<sqlite3_stmt> _statement;
};

PlainDatabase::PlainDatabase(const QString& path)
{
    sqlite3* database = nullptr;
    sqlite3_open(qUtf8Printable(path), &database);
    _database.reset(database, sqlite3_close);
}

int PlainDatabase::run(const QString& sql)
{
    return Statement(_database.get(), sql).run();
}

void PlainDatabase::runForEach(const QString& sql, const std::vector<qint64>& keys)
{
    // Takes the write lock at once, and makes all the keys one transaction, so there is one commit
    // instead of one for each key.
    run("BEGIN IMMEDIATE");
    Statement statement(_database.get(), sql);
    for (const qint64 key : keys) {
        statement.bind(key);
        statement.run();
    }
    run("COMMIT");
}

void PlainDatabase::copyTo(const QString& path)
{
    PlainDatabase target(path);
    sqlite3_backup* backup = sqlite3_backup_init(target._database.get(), "main", _database.get(), "main");
    // The -1 copies all pages in a single step.
    const bool isDone = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    // Finish comes first in the condition, so that the backup is released even when the copy was
    // not completed. For a null backup it reports success, which is why isDone is tested too.
    if (sqlite3_backup_finish(backup) != SQLITE_OK || !isDone)
        throw Keel::ExceptionError(sqlite3_errmsg(target._database.get()));
}

} // namespace Bench
