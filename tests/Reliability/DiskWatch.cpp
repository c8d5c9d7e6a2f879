/*
 * Puts one counter and one verdict function in front of the writes, syncs, truncations and
 * deletions of SQLite's "unix" VFS. Opening a file swaps its method table for a copy that asks for
 * a verdict before it calls the real method. A wrapped file goes on asking after its watch has
 * ended, and then gets SQLITE_OK or the answer of the next watch. Watches share this state without
 * a lock, so they must not overlap.
 */
#include "DiskWatch.h"

#include <sqlite3.h>

#include <map>

namespace Testing {

namespace {

/// Files can stay open after a watch has ended, so nothing that they use belongs to it.
DiskWatch::Verdict currentVerdict;
int nextStep = 0;

int judgeStep()
{
    const int step = nextStep++;
    return currentVerdict ? currentVerdict(step) : SQLITE_OK;
}

struct WatchedMethods : sqlite3_io_methods {
    const sqlite3_io_methods* real;
};

template <auto method, typename... Arguments>
int watched(sqlite3_file* file, Arguments... arguments)
{
    const int verdict = judgeStep();
    const sqlite3_io_methods* real = static_cast<const WatchedMethods*>(file->pMethods)->real;
    return verdict == SQLITE_OK ? (real->*method)(file, arguments...) : verdict;
}

const WatchedMethods* watchedMethods(const sqlite3_io_methods* real)
{
    static std::map<const sqlite3_io_methods*, WatchedMethods> known;
    // Nodes of a std::map do not move, so open files can keep pointers to them while further
    // tables are added.
    WatchedMethods& methods = known[real] = {*real, real};
    methods.xWrite = watched<&sqlite3_io_methods::xWrite>;
    methods.xSync = watched<&sqlite3_io_methods::xSync>;
    methods.xTruncate = watched<&sqlite3_io_methods::xTruncate>;
    return &methods;
}

sqlite3_vfs* realVfs()
{
    return sqlite3_vfs_find("unix");
}

sqlite3_vfs makeWatchedVfs()
{
    sqlite3_vfs vfs = *realVfs();
    vfs.zName = "watched";
    vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* resultFlags) {
        const int result = realVfs()->xOpen(realVfs(), name, file, flags, resultFlags);
        // SQLite calls xClose even after a failed open if the methods are set, so null has to stay
        // null.
        if (file->pMethods)
            file->pMethods = watchedMethods(file->pMethods);
        return result;
    };
    vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncsFolder) {
        const int verdict = judgeStep();
        return verdict == SQLITE_OK ? realVfs()->xDelete(realVfs(), name, syncsFolder) : verdict;
    };
    return vfs;
}

} // namespace

DiskWatch::DiskWatch(Verdict verdict)
{
    // SQLite keeps the pointer, so the VFS has to outlive each watch.
    static sqlite3_vfs vfs = makeWatchedVfs();
    currentVerdict = std::move(verdict);
    nextStep = 0;
    sqlite3_vfs_register(&vfs, 1);
}

DiskWatch::~DiskWatch()
{
    currentVerdict = {};
    sqlite3_vfs_register(realVfs(), 1);
}

int DiskWatch::stepCount() const
{
    return nextStep;
}

} // namespace Testing
