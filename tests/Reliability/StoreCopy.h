#pragma once

#include <support/base/GraphSnapshot.h>
#include <support/base/TestStore.h>

namespace Testing {

using Persistence::ContextRef;
using Persistence::ModelRef;
using Persistence::NSError;
using Persistence::ObjectList;
using Persistence::ObjectRef;

enum class Journal { Wal, Rollback };

/// A closed store and its model, from which any number of copies can be made.
struct StoreImage {
    /// With small pages, so that even a little data makes trees that split and saves of many writes.
    static StoreImage of(const TestStore& store, Journal journal);

    ModelRef model;
    QByteArray bytes;
};

/// A store file alone in its folder. It is open only while a context of it lives, so a child process can use it too.
class StoreCopy {
public:
    explicit StoreCopy(const StoreImage& image);

    /// Throws an NSError.
    ContextRef open() const;
    /// What a program that opens the store now finds in it.
    GraphDump dump() const;
    /// The store must be closed.
    StoreImage image() const;
    bool passesIntegrityCheck() const;
    /// The names in the folder other than those of the store's own files.
    QStringList strayFiles() const;

    QString path() const { return _folder.path(fileName); }
    QString folderPath() const { return _folder.path(); }
    SqlConnection::Rows sql(const QString& statements) const { return SqlConnection(path()).run(statements); }

private:
    static constexpr auto fileName = "Store.sqlite";

    ModelRef _model;
    TemporaryFolder _folder;
};

/// Leaves derived attributes out, since only a save brings them up to date.
GraphSnapshot snapshotOf(const ContextRef& context);
ObjectList fetchAll(const ContextRef& context, const QString& entityName);
ObjectRef insert(const ContextRef& context, const QString& entityName);
/// The reason, if the save is refused.
std::optional<NSError> trySave(const ContextRef& context);

} // namespace Testing
