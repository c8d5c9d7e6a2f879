#pragma once

#include <Persistence/values/Value.h>

struct sqlite3;

namespace Testing {

/// Plain SQLite on a store file, as another program would use it.
class SqlConnection {
public:
    using Rows = std::vector<std::vector<Persistence::Value>>;

    explicit SqlConnection(const QString& path);

    /// Runs one or several statements and gives their rows. Throws a Keel::ExceptionError, at once for a lock.
    Rows run(const QString& statements);

private:
    std::shared_ptr<sqlite3> _database;
};

} // namespace Testing
