#pragma once

#include <QString>

#include <memory>
#include <vector>

struct sqlite3;

namespace Bench {

/// SQLite with its default settings. Failures throw a Keel::ExceptionError.
class PlainDatabase {
public:
    explicit PlainDatabase(const QString& path);

    /// Steps through all rows, and counts them.
    int run(const QString& sql);
    /// Prepares the statement once and runs it for each key, all in one transaction.
    void runForEach(const QString& sql, const std::vector<qint64>& keys);
    /// Copies the whole database over the one at the path, page by page, as SQLite's backup does.
    void copyTo(const QString& path);

private:
    class Statement;

    std::shared_ptr<sqlite3> _database;
};

} // namespace Bench
