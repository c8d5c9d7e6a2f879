/*
 * Checks what a save does when the store's file or folder is write-protected, moved, deleted or
 * replaced under an open context. Each test makes a copy of one image, interferes with it, and has
 * expectRefusal edit a book and fail to save it with a fitting reason. Where the obstacle can be
 * lifted, the same context then saves the same edit, and expectEditIsSaved reads it back through
 * SQL. All tests run once for each journal mode.
 */
#include "StoreCopy.h"

#include <support/base/SampleStore.h>
#include <support/base/Throws.h>

#include <QDir>

#include <sys/prctl.h>
#include <unistd.h>

namespace Testing {

using Persistence::ContextRef;

namespace {

/// Makes a test that runs as root, whom no permission stops, an ordinary user for a while.
class OrdinaryRights {
public:
    // The real and the effective user change but the saved one stays 0, without which the
    // destructor could not become root again.
    OrdinaryRights() { EXPECT_TRUE(!_wasRoot || setresuid(nobody, nobody, 0) == 0); }
    ~OrdinaryRights()
    {
        EXPECT_TRUE(!_wasRoot || setresuid(0, 0, 0) == 0);
        // A change of user turns this off, and the leak checker needs it.
        prctl(PR_SET_DUMPABLE, 1);
    }

private:
    static constexpr uid_t nobody = 65534;

    // Set before the constructor's body changes the user, so the destructor still knows who
    // started the test.
    bool _wasRoot = geteuid() == 0;
};

// The right to execute stays, since a folder without it could not be entered and its store could
// not even be read.
void forbidWriting(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
}

void allowWriting(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class UnwritableFile : public testing::TestWithParam<Journal> {
protected:
    /// Browses, edits and tries to save.
    void expectRefusal(const ContextRef& context, const std::string& reason) const
    {
        EXPECT_EQ(snapshotOf(context).dump().firstDifferenceFrom(original), std::nullopt);
        // expectEditIsSaved looks for this 9 in the row whose Z_PK is 1, so the first book fetched
        // has to be that row.
        fetchAll(context, "Book").at(0)->setValue(9, "copies");
        EXPECT_THAT([&] { context->save(); }, throwsWith(reason));
        // A refused save must keep the edit, because the later save on the same context has
        // nothing else to write.
        EXPECT_TRUE(context->hasChanges());
    }

    static void expectEditIsSaved(const ContextRef& context, const StoreCopy& store)
    {
        EXPECT_NO_THROW(context->save());
        EXPECT_EQ(store.sql("SELECT ZCOPIES FROM ZBOOK WHERE Z_PK = 1"), SqlConnection::Rows{{9}});
    }

    static QStringList filesBeside(const StoreCopy& store) { return QDir(store.folderPath()).entryList(QDir::Files); }

    // Declared before the image, so that the files are made by the ordinary user, who could
    // otherwise be shut out of them, and are gone before root returns.
    OrdinaryRights rights;
    StoreImage image = StoreImage::of(SampleStore(), GetParam());
    GraphDump original = StoreCopy(image).dump();
};

TEST_P(UnwritableFile, AReadOnlyStoreIsBrowsedAndSavedOnceItCanBe)
{
    // Locks the file itself in the first round, and in the second the folder, where a journal
    // would have to be created.
    for (const auto lockedPath : {&StoreCopy::path, &StoreCopy::folderPath}) {
        const StoreCopy store(image);
        const QString path = (store.*lockedPath)();
        SCOPED_TRACE(path.toStdString());
        forbidWriting(path);
        const ContextRef context = store.open();
        expectRefusal(context, "read-only");
        // Neither browsing nor the refused save may leave a log or journal beside the store.
        EXPECT_EQ(filesBeside(store), QStringList{"Store.sqlite"});
        allowWriting(path);
        expectEditIsSaved(context, store);
    }
}

TEST_P(UnwritableFile, AStoreThatTurnsReadOnlyWhileOpen)
{
    const StoreCopy store(image);
    const ContextRef context = store.open();
    forbidWriting(store.path());
    expectRefusal(context, "read-only");
    allowWriting(store.path());
    expectEditIsSaved(context, store);
}

TEST_P(UnwritableFile, AMovedStoreIsSavedOnceItIsBack)
{
    for (const auto movedPath : {&StoreCopy::path, &StoreCopy::folderPath}) {
        const StoreCopy store(image);
        const QString path = (store.*movedPath)();
        SCOPED_TRACE(path.toStdString());
        const ContextRef context = store.open();
        // A rename leaves an open file usable under its new name, so writing alone would not show
        // that the store has gone from its path.
        ASSERT_TRUE(QDir().rename(path, path + ".moved"));
        expectRefusal(context, "moved");
        ASSERT_TRUE(QDir().rename(path + ".moved", path));
        expectEditIsSaved(context, store);
    }
}

TEST_P(UnwritableFile, ADeletedStoreIsNotMadeAgainAndItsSuccessorIsLeftAlone)
{
    const StoreCopy store(image);
    ContextRef context = store.open();
    for (const QString& name : filesBeside(store))
        QDir(store.folderPath()).remove(name);
    expectRefusal(context, "deleted");
    EXPECT_EQ(filesBeside(store), QStringList());

    // The successor has the same bytes at the same path, yet it is another file, and the pending
    // edit must not go into it.
    ASSERT_TRUE(QFile::copy(StoreCopy(image).path(), store.path()));
    EXPECT_THAT([&] { context->save(); }, throwsWith("replaced"));
    // image() needs a closed store, and this context is what holds it open.
    context.reset();
    EXPECT_TRUE(store.image().bytes == image.bytes);
}

INSTANTIATE_TEST_SUITE_P(Journals, UnwritableFile, testing::Values(Journal::Wal, Journal::Rollback));

} // namespace

} // namespace Testing
