#include "StoreFile.h"

#include "ConfinedVfs.h"
#include "SchemaSize.h"

#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

namespace Persistence {

namespace {

/// Reading is what makes SQLite roll back an interrupted transaction and attach to a write-ahead log.
void touch(Database& database)
{
    database.execute("PRAGMA schema_version");
}

/// Moves what was saved into the main file, so that a copy of that file alone is complete.
void checkpoint(Database& database)
{
    // The save is durable whether or not this succeeds.
    sqlite3_wal_checkpoint_v2(database.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

} // namespace

StoreFile::StoreFile(const QUrl& url)
{
    if (url.toLocalFile() == "/dev/null") {
        _reader = std::make_unique<Database>(":memory:", Database::Access::ReadWrite);
        return;
    }

    const QFileInfo file(url.toLocalFile());
    if (!file.isFile())
        throw NSError(NSPersistentStoreOpenError, "There is no such file.");
    _path = file.canonicalFilePath();
    _identity = identityOf(_path);
    _isEmpty = file.size() == 0;
    _hadLogFile = QFileInfo::exists(_path + "-wal");
    _idleTimer.setSingleShot(true);
    _idleTimer.setInterval(0);
    QObject::connect(&_idleTimer, &QTimer::timeout, &_idleTimer, [this] {
        // Only a connection to a write-ahead log holds a lock between two actions. One to a rollback journal is kept,
        // with the schema that it has parsed, which can take long.
        if (_reader && !_readsWithoutLocks && _reader->isInWalMode())
            _reader.reset();
    });
    openReader();
    closeReaderWhenIdle();
}

StoreFile::~StoreFile()
{
    if (!_path.isEmpty() && !_hadLogFile && QFileInfo::exists(_path + "-wal"))
        removeLogFiles();
}

void StoreFile::read(const Work& work)
{
    try {
        readOnce(work);
    } catch (const SQLiteError& error) {
        if (error.extendedCode != SQLITE_READONLY_ROLLBACK)
            throw;
        // A writer died. Nobody can read until the file is back at its last committed state.
        write(touch);
        readOnce(work);
    }
}

void StoreFile::write(const Work& work)
{
    if (_path.isEmpty())
        return work(*_reader);

    if (identityOf(_path) != _identity)
        throw NSError(NSPersistentStoreSaveError, "The store was moved, replaced or deleted after it was opened.");
    if (!QFileInfo(_path).isWritable())
        throw NSError(NSPersistentStoreSaveError, "The store file is read-only.");
    if (_readsWithoutLocks) {
        if (!isWritable())
            throw NSError(NSPersistentStoreSaveError, "The folder of the store is read-only.");
        openReader();
    }

    Database writer(uri(), Database::Access::ReadWrite);
    // A log that the application left is its own to remove.
    sqlite3_db_config(writer.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, int(_hadLogFile), nullptr);
    requireSchemaOfUsualSize(writer);
    // A save of many rows reaches each index of their table in that index's own order. With SQLite's usual 2 MB, the
    // pages of an index of a million rows are read again and again; these 64 MiB keep them once read.
    writer.execute("PRAGMA cache_size = -65536");
    work(writer);
    checkpoint(writer);
}

std::optional<StoreFile::FileIdentity> StoreFile::identityOf(const QString& path)
{
    struct stat status = {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity(status.st_dev, status.st_ino);
}

QString StoreFile::uri(const QString& parameters) const
{
    return "file:" + QUrl::toPercentEncoding(_path, "/") + '?' + parameters;
}

bool StoreFile::isWritable() const
{
    const QFileInfo file(_path);
    return file.isWritable() && QFileInfo(file.path()).isWritable();
}

void StoreFile::openReader()
{
    ++_readerGeneration;
    _isReaderSchemaChecked = false;
    _reader = std::make_unique<Database>(uri(), Database::Access::ReadOnly);
    _reader->setBusyTimeout(_readerBusyTimeout);

    // Readers of a write-ahead log share an index file. Here it either cannot be made, or would be made read-only
    // and get in the application's way later. Since there is none, no program has the store open.
    _readsWithoutLocks = !isWritable() && !QFileInfo::exists(_path + "-shm") && _reader->isInWalMode();
    if (!_readsWithoutLocks)
        return;
    const bool hasLog = QFileInfo(_path + "-wal").size() > 0;
    _reader = std::make_unique<Database>(uri(hasLog ? QString("vfs=") + ConfinedVfs::locklessName() : "immutable=1"),
                                         Database::Access::ReadOnly);
    sqlite3_db_config(_reader->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // In this mode SQLite keeps the index in memory.
    _reader->execute("PRAGMA locking_mode = EXCLUSIVE");
}

void StoreFile::readOnce(const Work& work)
{
    if (!_reader)
        openReader();
    closeReaderWhenIdle();
    try {
        Transaction transaction(*_reader, Transaction::Kind::Read);
        if (!_isReaderSchemaChecked) {
            requireSchemaOfUsualSize(*_reader);
            _isReaderSchemaChecked = true;
        }
        work(*_reader);
        transaction.commit();
        setReaderBusyTimeout(Database::defaultBusyTimeout);
    } catch (const SQLiteError& error) {
        // While the lock lasts, every cell on the screen would wait for it in turn.
        if (error.primaryCode() == SQLITE_BUSY)
            setReaderBusyTimeout({});
        throw;
    }
}

void StoreFile::setReaderBusyTimeout(std::chrono::milliseconds timeout)
{
    _readerBusyTimeout = timeout;
    if (_reader)
        _reader->setBusyTimeout(timeout);
}

void StoreFile::closeReaderWhenIdle()
{
    // A store in memory lives in its connection. Without an event loop, the connection stays.
    if (!_path.isEmpty() && !_idleTimer.isActive())
        _idleTimer.start();
}

/// A read-only connection makes the files of a write-ahead log, but only one that can write removes them: when it
/// closes, and unless another program uses them.
void StoreFile::removeLogFiles()
{
    if (identityOf(_path) != _identity || !isWritable())
        return;
    _reader.reset();
    try {
        Database last(uri(), Database::Access::ReadWrite);
        last.setBusyTimeout({});
        touch(last);
    } catch (const SQLiteError&) {
        // The files do no harm where they are.
    }
}

} // namespace Persistence
