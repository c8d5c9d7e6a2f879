#pragma once

#include <QString>

#include <optional>

namespace Persistence::ConfinedVfs {

/// The ways to the disk of every connection, over SQLite's own. Through them SQLite opens, creates and deletes only a
/// store that Orvel opened and that store's own `-journal` and `-wal`; it opens the `-shm` itself, by the store's
/// name. A hot journal names the super-journal of a transaction across several files, which SQLite would read and
/// delete: here it is refused, and so is every other path. So are companion files that are not regular files, on
/// which an open could wait for ever.

/// Over the default one, which a test may replace while connections are open.
const char* name();
/// Over the one without locks.
const char* locklessName();

/// Why a path was refused on this thread since the last call, for the error that SQLite then reports.
std::optional<QString> takeRefusal();

} // namespace Persistence::ConfinedVfs
