/*
 * Builds descriptions of SQLite stores. The in-memory kind is an ordinary SQLite description whose
 * URL is that of /dev/null, so both kinds pass through one function.
 */
#include "NSPersistentStoreDescription+SQLite.h"

namespace OrvKit {

using Persistence::NSSQLiteStoreType;

const QUrl& nullUrl()
{
    static const QUrl url = QUrl::fromLocalFile("/dev/null");
    return url;
}

NSPersistentStoreDescription SQLite(const QUrl& url, StoreLoading loading)
{
    return {
        .url = url, .type = NSSQLiteStoreType, .shouldAddStoreAsynchronously = loading == StoreLoading::Asynchronous};
}

NSPersistentStoreDescription inMemorySQLite(StoreLoading loading)
{
    return SQLite(nullUrl(), loading);
}

} // namespace OrvKit
