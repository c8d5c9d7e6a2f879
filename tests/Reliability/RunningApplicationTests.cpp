/*
 * Lets a context work on a store that another connection is changing, and checks that neither side
 * blocks the other for good or overwrites its changes. One test runs a whole second process and
 * settles the accounts at the end: the word count, the genres and the highest key must match the
 * transactions of both sides. The others hold a lock from a second connection in the same process,
 * and check that a save fails with a clear message and that a later one succeeds.
 */
#include "ChildProcess.h"
#include "StoreCopy.h"

#include <support/base/RandomValues.h>
#include <support/base/SampleStore.h>
#include <support/base/Soak.h>
#include <support/base/Throws.h>

#include <QDeadlineTimer>

#include <gmock/gmock.h>
#include <sys/mman.h>

#include <atomic>
#include <thread>

namespace Testing {

using Persistence::ContextRef;
using Persistence::NSManagedObjectContext;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::Value;

namespace {

using Rows = SqlConnection::Rows;
using testing::HasSubstr;

/// A second process that keeps a store as an application does. In each transaction it adds one to the words of the
/// first book, inserts a genre, and deletes its older genres.
class Application {
public:
    explicit Application(const QString& path)
        : _process([&] { run(path); })
    {}

    /// False if the application does not get the store all to itself.
    [[nodiscard]] bool completesATransaction() const
    {
        // The one under way may have been committed already.
        const int known = _progress->transactions + 1;
        // With 10 counted, the 11th may have begun before this call, so only a count of 12 proves
        // that a whole transaction ran since. The limit of 60 seconds turns a blocked application
        // into a failed test instead of a hang.
        for (const QDeadlineTimer deadline(std::chrono::seconds(60)); !deadline.hasExpired();
             std::this_thread::sleep_for(std::chrono::microseconds(200))) {
            if (_progress->transactions > known)
                return true;
        }
        return false;
    }

    /// Tells how many transactions there were.
    int quit()
    {
        // The loop looks at the flag between transactions, so the one under way is still completed
        // and counted. The count is final only once the process has ended, hence the wait before
        // it is read.
        _progress->shouldQuit = true;
        EXPECT_EQ(_process.wait(), ChildProcess::Outcome::Returned);
        return _progress->transactions;
    }

private:
    struct Progress {
        std::atomic<int> transactions;
        std::atomic<bool> shouldQuit;
    };

    static std::shared_ptr<Progress> makeSharedProgress()
    {
        // Ordinary memory would be separate in the child, and its counting would not reach the
        // test. A shared anonymous mapping is the same memory on both sides, and the atomics make
        // access from both well defined.
        void* memory = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        return {new (memory) Progress(), [](Progress* progress) { munmap(progress, sizeof(Progress)); }};
    }

    // A transaction is counted only after its checkpoint has gone through. A reader that kept its
    // snapshot open would hold the checkpoint up, the count would stand still, and
    // completesATransaction would return false. With a rollback journal the checkpoint has nothing
    // to do and reports 0 at once.
    void run(const QString& path)
    {
        SqlConnection store(path);
        // Waits up to 30 seconds for a lock held by the test, where SQLite would otherwise fail at
        // once.
        store.run("PRAGMA busy_timeout = 30000");
        for (RandomValues random(1); !_progress->shouldQuit; ++_progress->transactions) {
            // The key is reserved by raising Z_MAX first and then used for the new row, all under
            // one exclusive lock, so the test's own inserts cannot get the same key. The older
            // genre goes before the new one comes, which leaves one of theirs at a time.
            store.run("BEGIN EXCLUSIVE;"
                      "UPDATE ZBOOK SET ZWORDS = ZWORDS + 1, Z_OPT = Z_OPT + 1 WHERE Z_PK = 1;"
                      "UPDATE Z_PRIMARYKEY SET Z_MAX = Z_MAX + 1 WHERE Z_NAME = 'Genre';"
                      "DELETE FROM ZGENRE WHERE ZNAME = 'theirs';"
                      "INSERT INTO ZGENRE (Z_PK, Z_ENT, Z_OPT, ZNAME)"
                      "    SELECT Z_MAX, Z_ENT, 1, 'theirs' FROM Z_PRIMARYKEY WHERE Z_NAME = 'Genre';"
                      "COMMIT");
            // With a write-ahead log, this is what a reader that stays would hold up.
            while (store.run("PRAGMA wal_checkpoint(TRUNCATE)").at(0).at(0) != Value(0))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(1) * random.below(40));
        }
    }

    // Members are initialised in the order of their declaration, and the child uses the progress
    // from its start, so this one has to stay above _process.
    std::shared_ptr<Progress> _progress = makeSharedProgress();
    ChildProcess _process;
};

class RunningApplication : public testing::TestWithParam<Journal> {
protected:
    StoreCopy store{StoreImage::of(SampleStore(), GetParam())};
};

TEST_P(RunningApplication, IsNeitherBlockedNorOverwritten)
{
    // Starting from zero, the final number of words is the number of additions by both sides, and
    // a lost one would show.
    store.sql("UPDATE ZBOOK SET ZWORDS = 0");
    const qint64 genresBefore = *store.sql("SELECT count(*) FROM ZGENRE").at(0).at(0).getIf<qint64>();
    Application application(store.path());
    const ContextRef context = store.open();
    const ObjectRef book = fetchAll(context, "Book").at(0);

    const int rounds = isSoaking() ? 500 : 20;
    int additions = 0;
    for (int round = 0; round < rounds; ++round) {
        ASSERT_TRUE(application.completesATransaction());
        const ObjectList genres = fetchAll(context, "Genre");
        const ObjectRef theirs = genres.at(genres.size() - 1);
        EXPECT_EQ(relatedObjects(book, "chapters").size(), 3);
        insert(context, "Genre")->setValue("ours", "name");
        book->setValue(*book->value("words").getIf<qint64>() + 1, "words");

        // In every fourth round the application changes the book between the reading above and the
        // save below, so that save has to be refused. In the other rounds this may happen by
        // chance, so a refusal is accepted there too.
        const bool isOvertaken = round % 4 == 0;
        ASSERT_TRUE(!isOvertaken || application.completesATransaction());
        if (const auto error = trySave(context)) {
            ASSERT_THAT(error->what(), HasSubstr("Book/p1: Another program has changed it"));
            // Only the edit of the book is given up. The inserted genre stays pending and goes in
            // with the next save, so each round adds one genre of ours, but not each adds a word.
            context->refresh(book, NSManagedObjectContext::UnsavedChanges::Discard);
            context->save();
        } else {
            ASSERT_FALSE(isOvertaken);
            ++additions;
        }
        // The application has deleted that genre in its later transaction, so its name must read
        // as nil and not as an old value.
        EXPECT_TRUE(!isOvertaken || theirs->value("name").isNil());
    }

    const int transactions = application.quit();
    // In a short run, rounds 0, 4, 8, 12 and 16 are overtaken, so at most 15 of the 20 add a word.
    // Each transaction of the application adds one more.
    EXPECT_EQ(store.sql("SELECT ZWORDS FROM ZBOOK WHERE Z_PK = 1"), Rows{{transactions + additions}});
    EXPECT_EQ(store.sql("SELECT count(*) FROM ZGENRE WHERE ZNAME = 'ours'"), Rows{{rounds}});
    // Both sides take their keys from this counter, one for each genre, so a smaller number would
    // mean that a key was given out twice.
    EXPECT_EQ(store.sql("SELECT Z_MAX FROM Z_PRIMARYKEY WHERE Z_NAME = 'Genre'"),
              Rows{{genresBefore + transactions + rounds}});
    EXPECT_TRUE(store.passesIntegrityCheck());
    std::cout << transactions << " transactions of the application, " << rounds - additions << " conflicts\n";
}

TEST_P(RunningApplication, ALockMakesTheSaveFailAndALaterOneSucceeds)
{
    const ContextRef context = store.open();
    fetchAll(context, "Book").at(0)->setValue(9, "copies");
    SqlConnection application(store.path());

    // With a rollback journal, a reader is enough, and stops a save only when all is written and it is to commit.
    application.run(GetParam() == Journal::Wal ? "BEGIN IMMEDIATE" : "BEGIN; SELECT * FROM ZBOOK");
    EXPECT_THAT([&] { context->save(); }, throwsWith("Another program holds a lock"));
    // The application changes another book than the context did, so the save that follows meets no
    // conflict, and both changes must be in the store.
    application.run("UPDATE ZBOOK SET ZCOPIES = 8 WHERE Z_PK = 2; COMMIT");
    context->save();
    EXPECT_EQ(application.run("SELECT ZCOPIES FROM ZBOOK WHERE Z_PK <= 2"), (Rows{{9}, {8}}));
}

INSTANTIATE_TEST_SUITE_P(Journals, RunningApplication, testing::Values(Journal::Wal, Journal::Rollback));

TEST(LockedStore, AnEditThatCouldNotBeMadeIsNotReportedAsSaved)
{
    // With a rollback journal, an exclusive lock also keeps readers out. With a write-ahead log,
    // the edits below could still read the store.
    const StoreCopy store(StoreImage::of(SampleStore(), Journal::Rollback));
    const ContextRef context = store.open();
    const ObjectList books = fetchAll(context, "Book");
    const ObjectRef book = books.at(0);
    const ObjectRef genre = fetchAll(context, "Genre").at(0);
    SqlConnection application(store.path());

    const std::function<void()> edits[] = {
        [&] { book->setValue(ObjectList(), "chapters"); },
        [&] { context->deleteObject(genre); },
    };
    for (const auto& edit : edits) {
        // The card gives the save something to write even though the edit fails, so a save that
        // ignored the failure would seem to succeed.
        insert(context, "Card");
        application.run("BEGIN EXCLUSIVE");
        edit();
        application.run("COMMIT");
        // The failure of the edit is reported by the next save, though the lock is gone by then.
        // Once it has been reported, the save after it goes through and writes the card.
        EXPECT_THAT([&] { context->save(); }, throwsWith("An edit could not be made. Another program holds a lock"));
        context->save();
    }
    // The sample's own card and one from each of the two rounds.
    EXPECT_EQ(application.run("SELECT count(*) FROM ZCARD"), Rows{{3}});
}

} // namespace

} // namespace Testing
