#include "Database.h"

#include "ConfinedVfs.h"
#include "SqlFunctions.h"

#include <sqlite3.h>

#include <string_view>

namespace Persistence {

namespace {

constexpr size_t keptStatementLimit = 512;
/// For all connections together. A hostile statement then fails as out of memory, before the system stops Orvel. A
/// value can be as large as 1 GB, and a save may hold it twice.
constexpr sqlite3_int64 heapLimit = 4LL << 30;

/// With the schema trusted, a trigger could copy what SQLite tells about the connection into the file: the text of
/// Orvel's statements, the paths of its files. Those tables are for Orvel's own statements only.
int refuseIntrospectionToTriggers(void*, int action, const char* table, const char*, const char*, const char* trigger)
{
    if (action != SQLITE_READ || !trigger || !table)
        return SQLITE_OK;
    const std::string_view name(table);
    return name == "sqlite_stmt" || name.starts_with("pragma_") ? SQLITE_DENY : SQLITE_OK;
}

} // namespace

Database::Database(const QString& uri, Access access)
    : _connection(nullptr, sqlite3_close_v2)
{
    [[maybe_unused]] static const sqlite3_int64 formerHeapLimit = sqlite3_hard_heap_limit64(heapLimit);
    const int flags = (access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_URI
                      | SQLITE_OPEN_NOMUTEX;
    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(uri.toUtf8().constData(), &connection, flags, ConfinedVfs::name());
    _connection.reset(connection);
    if (result != SQLITE_OK)
        throw SQLiteError(connection);

    sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // An application's triggers may keep SQLite's own virtual tables, such as a full-text index, in step, as they do
    // where it runs. What they could reach of Orvel's is shut off instead: its functions are for its own statements
    // (see SqlFunctions), and so is what SQLite tells about the connection.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 1, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_set_authorizer(connection, refuseIntrospectionToTriggers, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // Otherwise the quoted name of a missing column would be taken for a text.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    setBusyTimeout(defaultBusyTimeout);
    registerTextMatching(*this);
    execute("PRAGMA cell_size_check = ON");
}

Statement Database::prepare(const QString& sql)
{
    if (const auto kept = _statements.find(sql); kept != _statements.end())
        return Statement(kept->second);

    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle(), sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw SQLiteError(handle());
    if (_statements.size() >= keptStatementLimit)
        _statements.clear();
    return Statement(_statements[sql] = {statement, sqlite3_finalize});
}

int Database::execute(const QString& sql, const std::vector<SqlValue>& values)
{
    return prepare(sql).with(values).run();
}

void Database::setBusyTimeout(std::chrono::milliseconds timeout)
{
    sqlite3_busy_timeout(handle(), int(timeout.count()));
}

bool Database::isInWalMode() const
{
    constexpr int readVersionOffset = 19;
    sqlite3_file* file = nullptr;
    sqlite3_file_control(handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file);
    char readVersion = 0;
    return file && file->pMethods && file->pMethods->xRead(file, &readVersion, 1, readVersionOffset) == SQLITE_OK
           && readVersion == 2;
}

Transaction::Transaction(Database& database, Kind kind)
    : _database(database)
{
    database.execute(kind == Kind::Read ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (!sqlite3_get_autocommit(_database.handle()))
        sqlite3_exec(_database.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    _database.execute(QStringLiteral("COMMIT"));
}

} // namespace Persistence
