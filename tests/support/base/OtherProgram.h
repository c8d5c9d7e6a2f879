#pragma once

#include <QString>

namespace Testing {

/// Another process that runs SQL on a store with plain SQLite, as an application does, and ends.
class OtherProgram {
public:
    /// Gives the rows of the last statement as JSON, such as [["delete"]]. Throws a Keel::ExceptionError with what
    /// SQLite said, at once if another connection holds a lock.
    static QString run(const QString& path, const QString& statements);
};

} // namespace Testing
