#pragma once

#include <Persistence/values/NSError.h>

#include <QByteArray>

#include <memory>
#include <optional>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Persistence {

class TextMatcher;

/// The last failure of a connection.
class SQLiteError : public NSError {
public:
    explicit SQLiteError(sqlite3* connection);

    int primaryCode() const { return extendedCode & 0xff; }

    int extendedCode;
};

/// What can be bound to a parameter.
using SqlValue = std::variant<std::monostate, qint64, double, QString, QByteArray, std::shared_ptr<const TextMatcher>>;

/// One use of a prepared statement. It lets go of its locks and its bound values when it goes.
class Statement {
public:
    enum class StorageClass { Integer = 1, Real, Text, Blob, Null };

    /// The type under which a TextMatcher is bound.
    static constexpr const char* matcherType = "TextMatcher";

    explicit Statement(std::shared_ptr<sqlite3_stmt> handle);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    /// Starts over with these values for the parameters, in their order.
    Statement& with(const std::vector<SqlValue>& values);
    /// Moves to the next row; false after the last. Throws an SQLiteError.
    bool step();
    /// Runs to the end, and tells how many rows the statement itself changed.
    int run();
    /// The work done since the last call, in instructions of SQLite's virtual machine.
    int takeInstructionCount();

    StorageClass storageClass(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    /// Valid until the next step.
    std::string_view bytes(int column) const;
    /// The bytes of a column that SQLite holds as a text, valid until the next step. It looks the column up once,
    /// where the storage class and the bytes look it up three times, which tells in a scan of many rows.
    std::optional<std::string_view> storedText(int column) const;
    QByteArray blob(int column) const;

private:
    std::shared_ptr<sqlite3_stmt> _handle;
};

} // namespace Persistence
