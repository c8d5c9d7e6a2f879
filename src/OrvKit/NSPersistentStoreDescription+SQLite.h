#pragma once

#include "Forward.h"

#include <Persistence/context/NSPersistentStoreCoordinator.h>

namespace OrvKit {

using Persistence::NSPersistentStoreDescription;

enum class StoreLoading { Synchronous, Asynchronous };

/// The file URL of /dev/null.
const QUrl& nullUrl();

NSPersistentStoreDescription SQLite(const QUrl& url, StoreLoading loading);
/// A store that lives only in memory.
NSPersistentStoreDescription inMemorySQLite(StoreLoading loading);

} // namespace OrvKit
