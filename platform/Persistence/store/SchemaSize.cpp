/*
 * Turns away a store with too large a schema, in two stages. The load runs under a progress
 * handler that breaks it off after a fixed number of instructions; a schema that gets through is
 * then measured by a query for its triggers and the bytes of its SQL. Both stages report an excess
 * as an NSError, while other SQLite errors pass through unchanged.
 */
#include "SchemaSize.h"

#include <QLocale>

#include <sqlite3.h>

namespace Persistence {

namespace {

constexpr qint64 triggerLimit = 10'000;
constexpr qint64 schemaSizeLimit = 64 << 20;
/// Before the schema is counted, the load itself has to stop: SQLite reads each of its entries in seven instructions.
constexpr int entryLimit = 20'000;
constexpr int instructionsPerEntry = 7;

int stopLoading(void*)
{
    // Non-zero makes SQLite abandon the load with SQLITE_INTERRUPT, the code that loadSchema()
    // looks for.
    return 1;
}

const QString countSql =
    "SELECT count(*) FILTER (WHERE type = 'trigger'), total(length(CAST(sql AS BLOB))) FROM sqlite_master";

/// Unless it has too many entries. Preparing a statement that reads a table loads it.
void loadSchema(Database& database)
{
    // The first call comes after about 20,000 * 7 = 140,000 instructions and ends the load.
    sqlite3_progress_handler(database.handle(), entryLimit * instructionsPerEntry, stopLoading, nullptr);
    try {
        database.prepare(countSql);
        // The handler belongs to the connection; left in place, it would break off later long
        // statements too.
        sqlite3_progress_handler(database.handle(), 0, nullptr, nullptr);
        return;
    } catch (const SQLiteError& error) {
        sqlite3_progress_handler(database.handle(), 0, nullptr, nullptr);
        if (error.primaryCode() != SQLITE_INTERRUPT)
            throw;
    }
    throw NSError(NSPersistentStoreOpenError,
                  QString("The store's schema has more than %1 tables, indexes and triggers, far more than that of "
                          "any application, so the store is not read.")
                      .arg(QLocale().toString(entryLimit)));
}

} // namespace

void requireSchemaOfUsualSize(Database& database)
{
    loadSchema(database);
    Statement count = database.prepare(countSql);
    count.step();
    if (const qint64 triggers = count.integer(0); triggers > triggerLimit) {
        throw NSError(NSPersistentStoreOpenError,
                      QString("The store has %1 triggers, far more than that of any application, so it is not read.")
                          .arg(QLocale().toString(triggers)));
    }
    // total() gives a floating-point number, 0.0 without rows. Exactly 67,108,864 bytes still
    // pass.
    if (const double size = count.real(1); size > schemaSizeLimit) {
        throw NSError(NSPersistentStoreOpenError,
                      QString("The store's schema takes %1 MB, far more than that of any application, so the store "
                              "is not read.")
                          .arg(qint64(size) >> 20));
    }
}

} // namespace Persistence
