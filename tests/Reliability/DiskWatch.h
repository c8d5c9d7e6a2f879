#pragma once

#include <functional>

namespace Testing {

/// While it lives, the files that SQLite opens go through a wrapping VFS, which asks a function before each write,
/// sync, truncation and removal. Any answer but SQLITE_OK is given to SQLite in place of doing the step.
class DiskWatch {
public:
    /// The steps are numbered from 0.
    using Verdict = std::function<int(int step)>;

    explicit DiskWatch(Verdict verdict = {});
    DiskWatch(const DiskWatch&) = delete;
    DiskWatch& operator=(const DiskWatch&) = delete;
    ~DiskWatch();

    int stepCount() const;
};

} // namespace Testing
