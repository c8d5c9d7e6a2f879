#pragma once

#include "Database.h"

namespace Persistence {

/// Loads the schema of a new connection, and throws an NSError when it is far larger than that of any application's
/// store: SQLite parses it anew for every connection, in a time that grows with the square of the triggers on one
/// table, and would keep every action waiting.
void requireSchemaOfUsualSize(Database& database);

} // namespace Persistence
