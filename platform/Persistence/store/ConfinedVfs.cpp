/*
 * Wraps one of SQLite's own file systems and checks opens, deletions and existence queries against
 * the stores opened so far, before handing them to the base. Opening a main database records its
 * path, and only that lets its companions through later, so the main database has to be opened
 * first. A refusal returns an SQLite error code and leaves its reason in a variable of the thread,
 * from which takeRefusal() fetches it. The other calls go to the base unchanged. Both wrappers
 * share one set of known stores.
 */
#include "ConfinedVfs.h"

#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace Persistence::ConfinedVfs {

namespace {

constexpr std::array<std::string_view, 3> companionSuffixes{"-journal", "-wal", "-shm"};

// Written on the thread that runs the SQLite call, so it has to be taken on that thread. A later
// refusal replaces an earlier one.
thread_local std::optional<QString> lastRefusal;

/// The full paths of the stores that were opened, whose companions may be opened and deleted.
class KnownStores {
public:
    void add(const char* path)
    {
        const std::scoped_lock lock(_mutex);
        _paths.insert(path);
    }

    bool contains(std::string_view path) const
    {
        const std::scoped_lock lock(_mutex);
        return _paths.contains(std::string(path));
    }

private:
    mutable std::mutex _mutex;
    // Nothing is ever removed, so a store stays known until the process ends, whichever connection
    // opened it.
    std::set<std::string> _paths;
};

KnownStores& knownStores()
{
    static KnownStores stores;
    return stores;
}

/// The store whose companion a path names, if any.
std::optional<std::string_view> storeOfCompanion(std::string_view path)
{
    // "/a/b.store-wal" gives "/a/b.store". The result points into the path passed in and must not
    // outlive it.
    for (const std::string_view suffix : companionSuffixes) {
        if (path.ends_with(suffix))
            return path.substr(0, path.size() - suffix.size());
    }
    return std::nullopt;
}

bool isOwnCompanion(const char* path)
{
    const auto store = storeOfCompanion(path);
    return store && knownStores().contains(*store);
}

// SQLite may ask about the store itself as well as its companions. Deleting uses the narrower
// isOwnCompanion(), so the store cannot be deleted this way.
bool isAllowed(const char* path)
{
    return knownStores().contains(path) || isOwnCompanion(path);
}

int refuse(const QString& reason, int code)
{
    lastRefusal = reason;
    return code;
}

int refuseForeignPath(int code)
{
    return refuse("The store's journal names another file; it was not touched.", code);
}

/// A FIFO or a device would make an open wait or read without end, and a link would lead elsewhere.
bool isAbsentOrRegular(const std::string& path)
{
    struct stat status = {};
    // lstat() looks at a link itself, where stat() would follow it and report its target. A
    // missing file has to pass, since SQLite may be about to create it.
    return lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode);
}

int refuseIrregular(const std::string& path)
{
    return refuse(QString("%1 is not a regular file, so the store is not read.")
                      .arg(QFileInfo(QFile::decodeName(path.c_str())).fileName()),
                  SQLITE_CANTOPEN);
}

// The VFS keeps a pointer to this in pAppData, so it must live as long as the VFS does.
struct Confinement {
    /// Null for the default one, looked up at each use.
    const char* baseName;
    sqlite3_vfs* base() const { return sqlite3_vfs_find(baseName); }
};

sqlite3_vfs* baseOf(sqlite3_vfs* vfs)
{
    return static_cast<const Confinement*>(vfs->pAppData)->base();
}

int openFile(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* resultFlags)
{
    sqlite3_vfs* base = baseOf(vfs);
    // After a failed open, SQLite still calls xClose if pMethods is set. Clearing it first makes
    // each early return below valid.
    file->pMethods = nullptr;
    // SQLite allocated the file with the size that makeVfs() copied. The default base may have
    // been replaced since, and one that needs more room would write past the end.
    if (base->szOsFile > vfs->szOsFile)
        return SQLITE_CANTOPEN;
    if (flags & SQLITE_OPEN_SUPER_JOURNAL)
        return refuseForeignPath(SQLITE_CANTOPEN);
    if (name && (flags & SQLITE_OPEN_MAIN_DB)) {
        // The base opens the "-shm" by itself without coming through openFile(), so it has to be
        // checked here, before the store is opened.
        for (const std::string_view suffix : companionSuffixes) {
            if (const std::string companion = name + std::string(suffix); !isAbsentOrRegular(companion))
                return refuseIrregular(companion);
        }
        knownStores().add(name);
    } else if (name) {
        // Temporary files have no name until the base gives them one.
        if (!isOwnCompanion(name))
            return refuseForeignPath(SQLITE_CANTOPEN);
        // Checked again, because the companion may have appeared after the main database was
        // opened.
        if (!isAbsentOrRegular(name))
            return refuseIrregular(name);
    }
    return base->xOpen(base, name, file, flags, resultFlags);
}

int deleteFile(sqlite3_vfs* vfs, const char* name, int syncsFolder)
{
    // SQLite deletes a journal to finish a transaction. Any other path, the store's own included,
    // fails with an error and stays.
    if (!isOwnCompanion(name))
        return refuseForeignPath(SQLITE_IOERR_DELETE);
    sqlite3_vfs* base = baseOf(vfs);
    return base->xDelete(base, name, syncsFolder);
}

/// SQLite asks whether a super-journal exists before it reads one. That it does not would make the journal look
/// committed, and SQLite would delete it, so the question fails instead.
int access(sqlite3_vfs* vfs, const char* name, int flags, int* result)
{
    *result = 0;
    if (!isAllowed(name))
        return refuseForeignPath(SQLITE_IOERR_ACCESS);
    sqlite3_vfs* base = baseOf(vfs);
    return base->xAccess(base, name, flags, result);
}

// The base's method has to receive the base and not the wrapper, since it may read its own
// pAppData. The argument types are spelled out in makeVfs() so that each instance has the exact
// signature of its field.
template <auto method, typename... Arguments>
auto forwarded(sqlite3_vfs* vfs, Arguments... arguments)
{
    sqlite3_vfs* base = baseOf(vfs);
    return (base->*method)(base, arguments...);
}

sqlite3_vfs makeVfs(const char* name, const Confinement& confinement)
{
    // The base must already be registered under its name, because its sizes are read at once.
    sqlite3_vfs* base = confinement.base();
    // Version 2 includes xCurrentTimeInt64 but not the system call methods, which are therefore
    // null.
    return {
        .iVersion = 2,
        .szOsFile = base->szOsFile,
        .mxPathname = base->mxPathname,
        .pNext = nullptr,
        .zName = name,
        .pAppData = const_cast<Confinement*>(&confinement),
        .xOpen = openFile,
        .xDelete = deleteFile,
        .xAccess = access,
        .xFullPathname = forwarded<&sqlite3_vfs::xFullPathname, const char*, int, char*>,
        .xDlOpen = forwarded<&sqlite3_vfs::xDlOpen, const char*>,
        .xDlError = forwarded<&sqlite3_vfs::xDlError, int, char*>,
        .xDlSym = forwarded<&sqlite3_vfs::xDlSym, void*, const char*>,
        .xDlClose = forwarded<&sqlite3_vfs::xDlClose, void*>,
        .xRandomness = forwarded<&sqlite3_vfs::xRandomness, int, char*>,
        .xSleep = forwarded<&sqlite3_vfs::xSleep, int>,
        .xCurrentTime = forwarded<&sqlite3_vfs::xCurrentTime, double*>,
        .xGetLastError = forwarded<&sqlite3_vfs::xGetLastError, int, char*>,
        .xCurrentTimeInt64 = forwarded<&sqlite3_vfs::xCurrentTimeInt64, sqlite3_int64*>,
        .xSetSystemCall = nullptr,
        .xGetSystemCall = nullptr,
        .xNextSystemCall = nullptr,
    };
}

const char* registered(sqlite3_vfs& vfs)
{
    // The 0 keeps it from becoming the default. Otherwise a null baseName would find this very
    // VFS, and each call would forward to itself without end.
    sqlite3_vfs_register(&vfs, 0);
    return vfs.zName;
}

} // namespace

const char* name()
{
    // SQLite keeps the pointer to the VFS, so all of this is static. The order matters: the
    // confinement is needed to make the VFS, and the VFS to register it.
    static const Confinement overDefault{nullptr};
    static sqlite3_vfs vfs = makeVfs("orvel", overDefault);
    static const char* const registeredName = registered(vfs);
    return registeredName;
}

const char* locklessName()
{
    static const Confinement overLockless{"unix-none"};
    static sqlite3_vfs vfs = makeVfs("orvel-none", overLockless);
    static const char* const registeredName = registered(vfs);
    return registeredName;
}

std::optional<QString> takeRefusal()
{
    return std::exchange(lastRefusal, std::nullopt);
}

} // namespace Persistence::ConfinedVfs
