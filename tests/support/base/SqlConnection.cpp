/*
 * Opens an SQLite connection of its own on a path and runs SQL text with any number of statements
 * on it. The rows of all statements end up in one list, in the order in which they are stepped
 * through.
 */
#include "SqlConnection.h"

#include <Keel/ExceptionError.h>

#include <sqlite3.h>

namespace Testing {

namespace {

Persistence::Value columnValue(sqlite3_stmt* statement, int column)
{
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL)
        return {};
    if (type == SQLITE_INTEGER)
        return sqlite3_column_int64(statement, column);
    if (type == SQLITE_FLOAT)
        return sqlite3_column_double(statement, column);

    // Text is read as bytes as well, so its length comes from SQLite and an embedded zero does not
    // cut it short. The pointer is fetched before the length, the order that SQLite advises.
    const auto* start = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const QByteArray bytes(start, sqlite3_column_bytes(statement, column));
    if (type == SQLITE_TEXT)
        return QString::fromUtf8(bytes);
    return bytes;
}

/// The triggers of derived attributes call these, and discard the result.
void registerTriggerFunctions(sqlite3* database)
{
    // Without captures, the lambda converts to the plain function pointer that SQLite takes.
    const auto giveNull = [](sqlite3_context* call, int, sqlite3_value**) { sqlite3_result_null(call); };
    for (const char* name :
         {"NSCoreDataDATriggerUpdatedAffectedObjectValue", "NSCoreDataDATriggerInsertUpdatedAffectedObjectValue"})
        sqlite3_create_function(database, name, 5, SQLITE_UTF8, nullptr, giveNull, nullptr, nullptr);
}

} // namespace

SqlConnection::SqlConnection(const QString& path)
{
    sqlite3* database = nullptr;
    const int status = sqlite3_open(path.toUtf8().constData(), &database);
    // Owned before the status is checked, because SQLite usually gives a handle even when opening
    // fails, and that must be closed too.
    _database.reset(database, sqlite3_close);
    if (status != SQLITE_OK)
        throw Keel::ExceptionError("Cannot open " + path);
    registerTriggerFunctions(database);
}

SqlConnection::Rows SqlConnection::run(const QString& statements)
{
    const auto failure = [&] {
        return Keel::ExceptionError(QString("%1: %2").arg(sqlite3_errmsg(_database.get()), statements));
    };

    Rows rows;
    const QByteArray text = statements.toUtf8();
    for (const char* rest = text.constData(); *rest != '\0';) {
        sqlite3_stmt* statement = nullptr;
        // Compiles one statement and moves rest to the text after it, which drives the loop.
        if (sqlite3_prepare_v2(_database.get(), rest, -1, &statement, &rest) != SQLITE_OK)
            throw failure();
        // Finalizes the statement on each way out, also when a throw follows.
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);
        // A comment or blank text compiles to no statement, without an error.
        if (!statement)
            continue;

        int status = SQLITE_OK;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                row.push_back(columnValue(statement, column));
        }
        // Rows are complete only at SQLITE_DONE; a busy database or a failed constraint ends here.
        if (status != SQLITE_DONE)
            throw failure();
    }
    return rows;
}

} // namespace Testing
