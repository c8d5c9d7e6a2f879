/*
 * Turns a test store into the bytes of one file, and those bytes back into files that tests can
 * open, damage or compare. An image is vacuumed into a fresh file, given its page size and journal
 * mode, and read whole; each copy then writes the bytes into a temporary folder of its own. The
 * free functions below are shorthand for work on a context that has been opened from such a copy.
 */
#include "StoreCopy.h"

#include <QDir>

namespace Testing {

using Persistence::NSPersistentContainer;

StoreImage StoreImage::of(const TestStore& store, Journal journal)
{
    const TemporaryFolder folder;
    store.sql("VACUUM INTO '" + folder.path("image") + '\'');
    // The new page size takes hold only at the VACUUM, and SQLite cannot change it in WAL mode, so
    // the journal mode comes last.
    SqlConnection(folder.path("image"))
        .run(QString("PRAGMA page_size = 512; VACUUM; PRAGMA journal_mode = ")
             + (journal == Journal::Wal ? "WAL" : "DELETE"));
    return {store.model(), folder.read("image")};
}

StoreCopy::StoreCopy(const StoreImage& image)
    : _model(image.model)
{
    _folder.write(fileName, image.bytes);
}

ContextRef StoreCopy::open() const
{
    // The container goes when this function returns, so the store's life hangs on the returned
    // context.
    const NSPersistentContainer container("test", _model);
    container.persistentStoreCoordinator()->addPersistentStore({_folder.url(fileName)});
    return container.viewContext();
}

GraphDump StoreCopy::dump() const
{
    const ContextRef context = open();
    return snapshotOf(context).dump();
}

StoreImage StoreCopy::image() const
{
    // As the last connection, this one takes a log that was left behind into the file.
    sql("PRAGMA schema_version");
    return {_model, _folder.read(fileName)};
}

bool StoreCopy::passesIntegrityCheck() const
{
    return sql("PRAGMA integrity_check") == SqlConnection::Rows{{"ok"}};
}

QStringList StoreCopy::strayFiles() const
{
    // Hidden entries and folders are listed too, so a leftover under a dotted name is also found.
    QStringList names = QDir(folderPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        names.removeAll(QString(fileName) + suffix);
    return names;
}

GraphSnapshot snapshotOf(const ContextRef& context)
{
    return GraphSnapshot(context, GraphSnapshot::DerivedAttributes::LeftOut);
}

ObjectList fetchAll(const ContextRef& context, const QString& entityName)
{
    return context->fetch({context->managedObjectModel()->entityNamed(entityName)});
}

ObjectRef insert(const ContextRef& context, const QString& entityName)
{
    return context->insertObject(context->managedObjectModel()->entityNamed(entityName));
}

std::optional<NSError> trySave(const ContextRef& context)
{
    // An exception of another type passes through to the caller.
    try {
        context->save();
        return std::nullopt;
    } catch (const NSError& error) {
        return error;
    }
}

} // namespace Testing
