#pragma once

#include "Database.h"

#include <QTimer>
#include <QUrl>

#include <functional>

namespace Persistence {

/// The connections to a store: a read-only one, and one that lasts for a save.
/// No transaction is open between two calls, and once the event loop is idle no connection to a write-ahead log
/// either: it holds a lock on the log's index, which keeps other programs from changing the journal mode or from taking
/// the store all to themselves.
class StoreFile {
public:
    using Work = std::function<void(Database&)>;

    /// Throws an NSError unless the URL names a regular file or /dev/null, which stands for a store in memory.
    explicit StoreFile(const QUrl& url);
    ~StoreFile();

    /// Empty for a store in memory.
    const QString& path() const { return _path; }
    /// Whether the file had no bytes when it was opened.
    bool isEmpty() const { return _isEmpty; }
    /// Grows whenever the reading connection is made anew, which then knows nothing of the versions that an earlier
    /// one saw.
    quint64 readerGeneration() const { return _readerGeneration; }

    /// Runs the work on one state of the store. It may be started a second time if its first statement fails.
    void read(const Work& work);
    /// Runs the work on a connection that can write. Throws an NSError that says why if there can be none.
    void write(const Work& work);

private:
    using FileIdentity = std::pair<quint64, quint64>;

    static std::optional<FileIdentity> identityOf(const QString& path);
    QString uri(const QString& parameters = {}) const;
    bool isWritable() const;
    void openReader();
    void readOnce(const Work& work);
    void setReaderBusyTimeout(std::chrono::milliseconds timeout);
    void closeReaderWhenIdle();
    void removeLogFiles();

    QString _path;
    std::optional<FileIdentity> _identity;
    bool _isEmpty = true;
    bool _hadLogFile = false;
    bool _readsWithoutLocks = false;
    std::unique_ptr<Database> _reader;
    quint64 _readerGeneration = 0;
    bool _isReaderSchemaChecked = false;
    std::chrono::milliseconds _readerBusyTimeout = Database::defaultBusyTimeout;
    QTimer _idleTimer;
};

} // namespace Persistence
