/*
 * Wraps a prepared SQLite statement for one use and turns SQLite's failures into errors with a
 * readable sentence. Values go in through with(), rows come out through step() and the column
 * readers, and run() steps to the end for statements whose rows do not matter. A failed bind or
 * step throws an SQLiteError, whose text is picked from the state that SQLite keeps on the
 * connection. The destructor resets the shared handle, so a later use finds it idle and without
 * values.
 */
#include "Statement.h"

#include "ConfinedVfs.h"

#include <Keel/Overloaded.h>

#include <sqlite3.h>

namespace Persistence {

namespace {

/// SQLite's own words, after a sentence that says the same more plainly.
QString explained(const QString& sentence, sqlite3* connection)
{
    return sentence + " SQLite reports: " + sqlite3_errmsg(connection) + '.';
}

// SQLITE_ERROR covers many failures, so the start of the message has to tell them apart: "no such
// table: X" is matched without its name.
QString describeError(sqlite3* connection)
{
    const QString words = sqlite3_errmsg(connection);
    if (words.startsWith("unsafe use of"))
        return explained("The store's own SQL uses something that is not run in a file from another program.",
                         connection);
    if (words.startsWith("no such table"))
        return explained("The store lacks a table that it needs.", connection);
    if (words.startsWith("no such column"))
        return explained("A table of the store lacks a column that it needs.", connection);
    if (words.startsWith("no such function"))
        return explained("The store's own SQL calls a function that is not available here.", connection);
    return explained("The store's own SQL failed.", connection);
}

QString describeFailure(sqlite3* connection)
{
    if (auto refusal = ConfinedVfs::takeRefusal())
        return *refusal;
    // Has to precede the switch, where the mask would hide it: SQLITE_CONSTRAINT_TRIGGER is 1811,
    // and 1811 & 0xff is 19, plain SQLITE_CONSTRAINT.
    if (sqlite3_extended_errcode(connection) == SQLITE_CONSTRAINT_TRIGGER)
        return explained("A trigger of the store refused the change.", connection);
    switch (sqlite3_errcode(connection) & 0xff) {
    case SQLITE_BUSY:
        return "Another program holds a lock on the store. Try again in a moment.";
    case SQLITE_NOTADB:
        return "The file is not an SQLite database.";
    case SQLITE_CORRUPT:
        return QString("The store is damaged (%1).").arg(sqlite3_errmsg(connection));
    case SQLITE_FULL:
        return "The disk is full.";
    case SQLITE_READONLY:
        return "The store or its folder is read-only.";
    case SQLITE_NOMEM:
        return explained("The store's own SQL took more memory than SQLite may use here.", connection);
    case SQLITE_INTERRUPT:
        return "A trigger in the store does not come to an end.";
    case SQLITE_ERROR:
        return describeError(connection);
    case SQLITE_CONSTRAINT:
        return explained("The change breaks a rule of the store's own.", connection);
    default:
        return explained("The store could not be read or written.", connection);
    }
}

int bind(sqlite3_stmt* statement, int index, const SqlValue& value)
{
    return std::visit(Keel::Overloaded{
                          [&](std::monostate) { return sqlite3_bind_null(statement, index); },
                          [&](qint64 number) { return sqlite3_bind_int64(statement, index, number); },
                          [&](double number) { return sqlite3_bind_double(statement, index, number); },
                          [&](const QString& text) {
                              // These bytes die with this call, so SQLITE_TRANSIENT has SQLite
                              // copy them.
                              const QByteArray utf8 = text.toUtf8();
                              return sqlite3_bind_text64(statement, index, utf8.constData(), utf8.size(),
                                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                          },
                          [&](const QByteArray& data) {
                              return sqlite3_bind_blob64(statement, index, data.constData(), data.size(),
                                                         SQLITE_TRANSIENT);
                          },
                          [&](const std::shared_ptr<const TextMatcher>& matcher) {
                              // SQLite gets the bare pointer and no share in its ownership, so the
                              // caller must keep the matcher alive while the statement runs. Only
                              // sqlite3_value_pointer() with the same type name gets it back; to
                              // other SQL it is NULL.
                              return sqlite3_bind_pointer(statement, index, const_cast<TextMatcher*>(matcher.get()),
                                                          Statement::matcherType, nullptr);
                          },
                      },
                      value);
}

} // namespace

// Reads the connection's latest error, so it must be built before another call on that connection
// replaces it.
SQLiteError::SQLiteError(sqlite3* connection)
    : NSError(NSSQLiteError, describeFailure(connection))
    , extendedCode(sqlite3_extended_errcode(connection))
{}

Statement::Statement(std::shared_ptr<sqlite3_stmt> handle)
    : _handle(std::move(handle))
{}

Statement::~Statement()
{
    sqlite3_reset(_handle.get());
    sqlite3_clear_bindings(_handle.get());
}

Statement& Statement::with(const std::vector<SqlValue>& values)
{
    // SQLite refuses to bind to a statement that is under way. A reset keeps old bindings, so a
    // parameter beyond the last value keeps its earlier one.
    sqlite3_reset(_handle.get());
    int index = 0;
    for (const SqlValue& value : values) {
        // Parameters count from 1. With two of them, a third value asks for index 3, gets
        // SQLITE_RANGE and throws.
        if (bind(_handle.get(), ++index, value) != SQLITE_OK)
            throw SQLiteError(sqlite3_db_handle(_handle.get()));
    }
    return *this;
}

bool Statement::step()
{
    const int result = sqlite3_step(_handle.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        throw SQLiteError(sqlite3_db_handle(_handle.get()));
    return result == SQLITE_ROW;
}

int Statement::run()
{
    while (step()) {
    }
    // Rows changed by triggers are not counted. After anything but an INSERT, UPDATE or DELETE,
    // this is still the count of the connection's previous one.
    return sqlite3_changes(sqlite3_db_handle(_handle.get()));
}

int Statement::takeInstructionCount()
{
    // The final 1 sets the counter back to zero.
    return sqlite3_stmt_status(_handle.get(), SQLITE_STMTSTATUS_VM_STEP, 1);
}

Statement::StorageClass Statement::storageClass(int column) const
{
    // The enum follows SQLite's codes, 1 to 5, so 3 is Text. Ask before bytes() or text() reads a
    // number, since that converts it and leaves the type undefined.
    return StorageClass(sqlite3_column_type(_handle.get(), column));
}

qint64 Statement::integer(int column) const
{
    // NULL reads as 0, so only storageClass() tells the two apart.
    return sqlite3_column_int64(_handle.get(), column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(_handle.get(), column);
}

QString Statement::text(int column) const
{
    const std::string_view utf8 = bytes(column);
    const QString text = QString::fromUtf8(utf8.data(), utf8.size());
    // Qt drops a leading byte order mark, but here it is part of the value.
    return utf8.starts_with("\xEF\xBB\xBF") ? QChar(QChar::ByteOrderMark) + text : text;
}

std::string_view Statement::bytes(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(_handle.get(), column));
    // The size is asked for after the data, because fetching the data may convert the value and
    // change its length. NULL and an empty blob both give a null pointer, and so an empty view.
    return data ? std::string_view(data, sqlite3_column_bytes(_handle.get(), column)) : std::string_view("");
}

std::optional<std::string_view> Statement::storedText(int column) const
{
    // The value stays the statement's own and is only read here, on the thread that steps it.
    sqlite3_value* value = sqlite3_column_value(_handle.get(), column);
    // Nothing is converted here: a number, a blob or NULL gives nullopt, while an empty text gives
    // an empty view.
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return std::nullopt;
    const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
    return data ? std::string_view(data, sqlite3_value_bytes(value)) : std::string_view("");
}

QByteArray Statement::blob(int column) const
{
    const std::string_view data = bytes(column);
    // Copies the bytes, so the result outlasts the next step.
    return {data.data(), qsizetype(data.size())};
}

} // namespace Persistence
