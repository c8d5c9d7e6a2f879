/*
 * Puts edits into a context, changes the same SQLite file behind its back by plain SQL, then saves
 * and compares the raw rows, or the error, with what is due. Most tests run that SQL through their
 * store helper; the RunningApplication fixture and the test of idle connections reach the file
 * from outside it. Z_OPT is the thread through them: a row starts at 1, a save that writes it
 * raises it, and a value other than the remembered one means that someone else changed the row.
 * After a refusal several tests save again with the same context, since pending edits must survive
 * it.
 */
#include "Refusal.h"

#include <support/base/GraphSnapshot.h>
#include <support/base/OtherProgram.h>
#include <support/base/RandomEditor.h>
#include <support/base/SampleStore.h>

#include <QDir>

namespace Testing {

using Persistence::ContextRef;
using Persistence::NSError;
using Persistence::NSManagedObjectConstraintMergeError;
using Persistence::NSManagedObjectContext;
using Persistence::NSManagedObjectMergeError;
using Persistence::NSPersistentContainer;
using Persistence::NSPersistentStoreSaveError;
using Persistence::NSSQLiteError;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::Value;

namespace {

using Rows = SqlConnection::Rows;

/// The shapes of relationship that the sample model lacks.
constexpr auto awkwardModel = R"(
<entity name="Node">
    <attribute name="childCount" optional="YES" attributeType="Integer 32" derived="YES"
               derivationExpression="children.@count"/>
    <relationship name="parent" optional="YES" destinationEntity="Node" inverseName="children"/>
    <relationship name="children" optional="YES" toMany="YES" ordered="YES" destinationEntity="Node" inverseName="parent"/>
    <relationship name="twin" optional="YES" destinationEntity="Node" inverseName="twin"/>
    <relationship name="peers" optional="YES" toMany="YES" ordered="YES" destinationEntity="Node" inverseName="peers"/>
    <relationship name="queue" optional="YES" toMany="YES" ordered="YES" deletionRule="No Action" destinationEntity="Leaf"/>
    <relationship name="tags" optional="YES" toMany="YES" ordered="YES" destinationEntity="Ta&quot;g'; --" inverseName="nodes"/>
</entity>
<entity name="Leaf" parentEntity="Node"><attribute name="size" optional="YES" attributeType="String"/></entity>
<entity name="Twig" parentEntity="Node"><attribute name="size" optional="YES" attributeType="Double"/></entity>
<entity name="Ta&quot;g'; --">
    <attribute name="x&quot;) %1 ?" optional="YES" attributeType="String"/>
    <relationship name="nodes" optional="YES" toMany="YES" ordered="YES" destinationEntity="Node" inverseName="tags"/>
</entity>)";

// Compares the graph before a save with the graph after it, over 40 rounds of random edits. The
// fixed seed makes a failure repeatable. An ASSERT here leaves only this function, so the calling
// test goes on with its next store.
void expectSavesToKeepTheGraph(TestStore& store)
{
    RandomValues random(1);
    int saveCount = 0;
    for (int round = 0; round < 40; ++round) {
        RandomEditor(store.context(), random).editRound();
        // Taken before the save, since it is the state that the save has to keep. Derived
        // attributes are left out on both sides, so this comparison says nothing of them; the
        // calling test checks childCount by itself.
        const GraphSnapshot before(store.context(), GraphSnapshot::DerivedAttributes::LeftOut);
        try {
            store.save();
        } catch (const NSError& error) {
            // Random edits may break a rule of the model, which is a fair reason to refuse them.
            // Any other error ends the run. Reopening then drops the refused edits, so that they
            // cannot make the next round fail as well.
            ASSERT_TRUE(isRefusalOfContent(error)) << error.what();
            store.reopen();
            continue;
        }
        ++saveCount;
        const GraphDump expected = before.dump();
        // Even rounds compare what a fresh context reads from the file. Odd rounds go on with the
        // context that saved, so that what it remembers after a save is tested too, and the next
        // edits build on it.
        if (round % 2 == 0)
            store.reopen();
        const GraphSnapshot after(store.context(), GraphSnapshot::DerivedAttributes::LeftOut);
        ASSERT_EQ(after.dump().firstDifferenceFrom(expected), std::nullopt);
    }
    // If nearly every round were refused, the comparisons above would hardly run and the test
    // would pass without proof. More than half of the 40 rounds have to reach the store.
    EXPECT_GT(saveCount, 20);
}

TEST(Saving, TheStoreHoldsWhatTheContextHeld)
{
    SampleStore sample;
    expectSavesToKeepTheGraph(sample);

    TestStore awkward(awkwardModel);
    expectSavesToKeepTheGraph(awkward);
    // The derived count has to agree with the ordered children after all those moves, inserts and
    // deletes.
    for (const ObjectRef& node : awkward.fetchAll("Node"))
        EXPECT_EQ(node->value("childCount"), Value(relatedObjects(node, "children").size()));
}

TEST(Saving, WritesOnlyWhatChanged)
{
    SampleStore store;
    // These values do not suit their attributes: bytes that are no valid UTF-8, a word for a
    // number, an identifier of one byte. A save that wrote the whole row would replace them with
    // whatever it had made of them.
    store.sql("UPDATE ZBOOK SET ZISBN = CAST(x'ff00fe' AS TEXT), ZWORDS = 'many', ZIDENTIFIER = x'01' WHERE Z_PK = 1");
    store.book("The Salt Road")->setValue(9, "copies");
    // Inserted and deleted before any save, this book must never reach the store, nor use up a
    // key: Z_MAX stays at 5 below.
    store.context()->deleteObject(store.insert("Book"));
    store.save();

    // Z_OPT = 2 picks the rows that the save wrote. There must be just one, with the new count and
    // the three odd values byte for byte as they were; hex() shows the bytes without decoding them
    // as text.
    EXPECT_EQ(store.sql("SELECT ZCOPIES, hex(ZISBN), ZWORDS, hex(ZIDENTIFIER) FROM ZBOOK WHERE Z_OPT = 2"),
              (Rows{{9, "FF00FE", "many", "01"}}));
    EXPECT_EQ(store.sql("SELECT Z_MAX FROM Z_PRIMARYKEY WHERE Z_NAME = 'Book'"), Rows{{5}});
}

TEST(Saving, UniqueValuesCanBeTradedButNotShared)
{
    SampleStore store;
    const ObjectRef first = store.book("The Salt Road");
    const ObjectRef second = store.book("Field Notes");
    const Value isbn = first->value("isbn");
    first->setValue(second->value("isbn"), "isbn");
    // Without the index SQLite would accept the duplicate, so the refusal has to come from the
    // save's own check, which can name both objects.
    store.sql("DROP INDEX Z_Book_UNIQUE_isbn");
    EXPECT_THAT([&] { store.save(); },
                isRefusedWith(NSManagedObjectConstraintMergeError, "Book/p1: “isbn” must be unique, but Book/p5"));

    // The index can be built again because the refused save wrote no duplicate. From here on the
    // trade has to get past it: p1 takes the value of p5 and p5 that of p1, so writing either
    // final value first would collide with the other row.
    store.sql("CREATE UNIQUE INDEX Z_Book_UNIQUE_isbn ON ZBOOK (ZISBN)");
    second->setValue(isbn, "isbn");
    // Two books without an isbn do not count as sharing one.
    store.insert("Book", {{"title", "No number"}});
    store.insert("Book", {{"title", "No number either"}});
    // A deleted object gives its value up too, to an updated or an inserted one.
    const ObjectRef deleted = store.book("Glass & Ember");
    const ObjectRef heir = store.book("Winter Orchard");
    const Value inherited = deleted->value("isbn");
    // Were the value nil, handing it on would collide with nothing and the chain below would prove
    // nothing.
    ASSERT_FALSE(inherited.isNil());
    // Builds a chain: the new book takes the heir's value and the heir takes the deleted book's.
    // The heir's old value must be read here, before the next statement replaces it.
    store.insert("Book", {{"title", "Heir"}, {"isbn", heir->value("isbn")}});
    heir->setValue(inherited, "isbn");
    store.context()->deleteObject(deleted);
    store.save();
    EXPECT_EQ(store.sql("SELECT ZISBN FROM ZBOOK WHERE Z_PK = 5"), Rows{{isbn}});
    EXPECT_EQ(store.sql("SELECT ZISBN FROM ZBOOK WHERE ZTITLE = 'Winter Orchard'"), Rows{{inherited}});
}

TEST(Saving, ARefusalHalfwayChangesNothing)
{
    SampleStore store;
    // An update and a delete wait beside the insert that will fail, so that there is other work to
    // undo when the trigger stops the save.
    store.book("Field Notes")->setValue(9, "copies");
    store.context()->deleteObject(store.book("Glass & Ember"));
    const ObjectRef genre = store.insert("Genre");

    // Four ways for one insert to fail: an error raised by the trigger, a row skipped without any
    // error, a statement that cannot run, and a recursion that never ends. The second is the quiet
    // one, as the save has to notice by itself that no row was written.
    for (const auto& [body, reason] : {
             std::pair("SELECT RAISE(ABORT, 'not today')",
                       "New Genre: A trigger of the store refused the change. SQLite reports: not today"),
             std::pair("SELECT RAISE(IGNORE)", "did not take"),
             std::pair("SELECT unknownFunction()", "no such function"),
             std::pair(
                 "SELECT count(*) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i FROM n) SELECT i FROM n)",
                 "“obstacle” took too long"),
         }) {
        store.sql(QString("CREATE TRIGGER obstacle BEFORE INSERT ON ZGENRE BEGIN %1; END").arg(body));
        EXPECT_THAT([&] { store.save(); }, testing::ThrowsMessage<NSError>(testing::HasSubstr(reason)));
        // Five books, all still at version 1, show that neither the delete nor the update stayed.
        // The DROP clears the name for the trigger of the next round.
        EXPECT_EQ(store.sql("SELECT count(*), max(Z_OPT) FROM ZBOOK; DROP TRIGGER obstacle"), (Rows{{5, 1}}));
        // A permanent key given during the failed save would point to a row that does not exist,
        // so the object must be back at its temporary one.
        EXPECT_TRUE(genre->objectID().isTemporaryID());
    }
    // With the obstacle gone the same pending edits go through, which shows that four refusals
    // cost the context none of them.
    store.save();
    EXPECT_EQ(store.sql("SELECT count(*), max(ZCOPIES) FROM ZBOOK"), (Rows{{4, 9}}));
}

TEST(Saving, SaysSoWhenTheStoreHasMoved)
{
    SampleStore store;
    store.insert("Genre");
    // The store is still open under its old path when the file goes away. The save must neither
    // write to the moved file unnoticed nor create a new one at the old path, which the last check
    // looks for.
    ASSERT_TRUE(QFile::rename(store.storePath(), store.folder().path("Moved.sqlite")));
    EXPECT_THAT([&] { store.save(); }, isRefusedWith(NSPersistentStoreSaveError, "moved"));
    EXPECT_FALSE(QFile::exists(store.storePath()));
}

// Lets a context and a second connection, which stays open throughout a test, work on one file in
// the journal mode given as the parameter. The tests rely on books.at(n) being the row with key n
// + 1.
class RunningApplication : public testing::TestWithParam<const char*> {
protected:
    RunningApplication()
    {
        // The copy has to exist, and be in the right journal mode, before the context's container
        // opens it.
        const QString copy = folder.path("Store.sqlite");
        sample.sql("VACUUM INTO '" + copy + '\'');
        application.emplace(copy).run(QString("PRAGMA journal_mode = ") + GetParam());
        container.persistentStoreCoordinator()->addPersistentStore({QUrl::fromLocalFile(copy)});
        books = context->fetch({sample.entity("Book")});
    }

    SampleStore sample;
    TemporaryFolder folder;
    // Optional because it can be opened only once the constructor's body has made the copy. The
    // container below takes its model from the sample, so the sample must be declared before it.
    std::optional<SqlConnection> application;
    NSPersistentContainer container{"test", sample.model()};
    ContextRef context = container.viewContext();
    ObjectList books;
};

TEST_P(RunningApplication, IsNeverBlockedAndKeepsItsKeys)
{
    books.at(0)->setValue(9, "copies");
    // Reads through a relationship, and so gives the context a chance to leave a read transaction
    // open. BEGIN EXCLUSIVE below would then fail.
    EXPECT_EQ(valuesOf(relatedObjects(books.at(0), "chapters"), "title").size(), 3);
    const ObjectRef genre = context->insertObject(sample.entity("Genre"));

    // While the genre waits with a temporary ID, the other connection raises the highest key to
    // 40. The save has to read that number afresh and give 41; a key reserved at the insert would
    // be too low.
    application->run("BEGIN EXCLUSIVE; UPDATE Z_PRIMARYKEY SET Z_MAX = 40 WHERE Z_NAME = 'Genre'; "
                     "DELETE FROM ZBOOK WHERE Z_PK = 5; COMMIT");
    EXPECT_EQ(context->fetch({sample.entity("Book")}).size(), 4);
    // The object is still held although its row is gone; reading it gives nil and does not throw.
    EXPECT_TRUE(books.at(4)->value("title").isNil());
    context->save();
    EXPECT_EQ(genre->objectID().key(), 41);
    // After the save the other connection can lock the whole file again, and the journal mode is
    // the one that it chose.
    EXPECT_EQ(application->run("BEGIN EXCLUSIVE; COMMIT; PRAGMA journal_mode"), Rows{{GetParam()}});
}

TEST_P(RunningApplication, IsNeverOverwritten)
{
    const ObjectRef book = books.at(4);
    book->setValue(9, "copies");
    // Takes in the other program's values for this one book but keeps the unsaved edits, then
    // saves. Both the refresh and the save are inside, so the checks below accept a refusal from
    // either.
    const auto refreshAndSave = [&] {
        context->fetch({sample.entity("Book")});
        context->refresh(book, NSManagedObjectContext::UnsavedChanges::Keep);
        context->save();
    };
    // Raises Z_OPT as a save would. The context remembers version 1 and finds 2, so it refuses
    // although the two sides changed different columns.
    application->run("UPDATE ZBOOK SET ZPAGES = 7, Z_OPT = 2 WHERE Z_PK = 5");
    EXPECT_THAT([&] { context->save(); },
                isRefusedWith(NSManagedObjectMergeError, "Book/p5: Another program has changed"));
    // Different attributes can be merged: copies comes from the edit and pages from the other
    // program. The row goes from version 2 to 3 here, which is why the next outside change writes
    // 4.
    refreshAndSave();
    EXPECT_EQ(application->run("SELECT ZCOPIES, ZPAGES FROM ZBOOK WHERE Z_PK = 5"), (Rows{{9, 7}}));

    // Now both sides change copies, to 10 and to 11. Refreshing the one object must not settle
    // that silently, so the save stays refused; the same holds once the row is deleted.
    book->setValue(10, "copies");
    application->run("UPDATE ZBOOK SET ZCOPIES = 11, Z_OPT = 4 WHERE Z_PK = 5");
    EXPECT_THAT(refreshAndSave, isRefusedWith(NSManagedObjectMergeError, "changed"));
    application->run("DELETE FROM ZBOOK WHERE Z_PK = 5");
    EXPECT_THAT(refreshAndSave, isRefusedWith(NSManagedObjectMergeError, "deleted"));
}

TEST_P(RunningApplication, AfterRefreshingEveryObjectTheEditsGoOverWhatItSaved)
{
    books.at(0)->setValue(9, "copies");
    books.at(1)->setValue(10, "copies");
    books.at(2)->setValue(11, "copies");
    context->deleteObject(books.at(4));
    const ObjectRef genre = context->insertObject(sample.entity("Genre"));
    genre->setValue(ObjectList{books.at(1), books.at(3)}, "books");
    // Meets each kind of edit with a change from outside: p1 is changed on both sides, p3 is
    // edited here but deleted there, p4 is deleted there while the new genre refers to it, and p5
    // is deleted here but changed there. Only p2 is left alone.
    application->run("UPDATE ZBOOK SET ZCOPIES = 1, ZPAGES = 7, Z_OPT = Z_OPT + 1 WHERE Z_PK IN (1, 5);"
                     "DELETE FROM ZBOOK WHERE Z_PK IN (3, 4)");
    EXPECT_THAT([&] { context->save(); },
                isRefusedWith(NSManagedObjectMergeError, "Book/p1: Another program has changed"));

    // Unlike the refresh of a single object above, this lets the edits win where both sides
    // changed a value. What has been deleted outside stays deleted, and leaves the genre's books.
    context->refreshAllObjects();
    EXPECT_TRUE(books.at(2)->isDeleted());
    EXPECT_EQ(books.at(0)->value("pages"), Value(7));
    EXPECT_EQ(relatedObjects(genre, "books"), ObjectList{books.at(1)});
    context->save();
    // p1 has copies 9 from the edit and pages 7 from outside, and p5 is gone despite its newer
    // version. The pages of p2 are read from the object, as nothing here changed them.
    EXPECT_EQ(application->run("SELECT Z_PK, ZCOPIES, ZPAGES FROM ZBOOK ORDER BY Z_PK"),
              (Rows{{1, 9, 7}, {2, 10, *books.at(1)->value("pages").getIf<qint64>()}}));
    EXPECT_EQ(relatedObjects(genre, "books"), ObjectList{books.at(1)});
}

TEST(Saving, FindsWhatAnotherProgramChangedAmongFewOrManyRows)
{
    // A save of rows that lie close together reads their versions differently from one of rows far apart.
    const std::vector<std::tuple<std::vector<qint64>, qint64, qint64>> cases{
        {{1, 100, 200}, 100, 200},
        {{4, 5, 6, 9, 10, 11, 12}, 9, 4},
    };
    // Each case names the keys to edit, then the one among them whose version is changed and the
    // one whose row is deleted. The refusals must name exactly these rows.
    for (const auto& [edited, changed, deleted] : cases) {
        TestStore store(R"(<entity name="Item"><attribute name="count" optional="YES" attributeType="Integer 32"/>
            </entity>)");
        store.sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                  "INSERT INTO ZITEM SELECT i, 1, 1, 0 FROM n");
        for (const ObjectRef& item : store.fetchAll("Item")) {
            if (std::ranges::count(edited, item->objectID().key()) > 0)
                item->setValue(7, "count");
        }
        // Only the version differs, no value; that alone has to count as a change.
        store.sql(QString("UPDATE ZITEM SET Z_OPT = 2 WHERE Z_PK = %1").arg(changed));
        EXPECT_THAT([&] { store.save(); },
                    isRefusedWith(NSManagedObjectMergeError,
                                  QString("Item/p%1: Another program has changed").arg(changed).toStdString()));
        // Setting the version back to 1 makes the first row match again, so the second refusal can
        // come only from the deleted row.
        store.sql(QString("UPDATE ZITEM SET Z_OPT = 1 WHERE Z_PK = %1; DELETE FROM ZITEM WHERE Z_PK = %2")
                      .arg(changed)
                      .arg(deleted));
        EXPECT_THAT([&] { store.save(); },
                    isRefusedWith(NSManagedObjectMergeError,
                                  QString("Item/p%1: Another program has deleted").arg(deleted).toStdString()));
        // The row returns with the version that the context remembers, so nothing stands in the
        // way any more. The final count shows that every edited row was written, none of them
        // below version 2.
        store.sql(QString("INSERT INTO ZITEM VALUES (%1, 1, 1, 0)").arg(deleted));
        store.save();
        EXPECT_EQ(store.sql("SELECT count(*), min(Z_OPT) FROM ZITEM WHERE ZCOUNT = 7"),
                  (Rows{{qint64(edited.size()), 2}}));
    }
}

TEST(Saving, DeletesWhatIsGoneAlreadyButNotWhatATriggerKept)
{
    // The row p3 goes before its delete: by another program, by a trigger of the same save, or not at all.
    const std::vector<std::pair<QString, bool>> cases{
        {"DELETE FROM ZITEM WHERE Z_PK = 3", true},
        {"CREATE TRIGGER early AFTER DELETE ON ZITEM WHEN old.Z_PK = 1 BEGIN DELETE FROM ZITEM WHERE Z_PK = 3; END",
         true},
        {"CREATE TRIGGER keeping BEFORE DELETE ON ZITEM WHEN old.Z_PK = 3 BEGIN SELECT RAISE(IGNORE); END", false},
    };
    for (const auto& [sql, isSaved] : cases) {
        TestStore store(R"(<entity name="Item"><attribute name="count" optional="YES" attributeType="Integer 32"/>
            </entity>)");
        store.sql("INSERT INTO ZITEM VALUES (1, 1, 1, 0), (2, 1, 1, 0), (3, 1, 1, 0), (4, 1, 1, 0)");
        // All four deletes are pending before the case's SQL runs, so the context still expects p3
        // to be there.
        store.context()->deleteObjects(store.fetchAll("Item"));
        store.sql(sql);
        // A row that is already gone is what the delete wanted, so it is no conflict. A row that a
        // trigger keeps is one, and then p1, p2 and p4 must stay as well.
        if (isSaved) {
            store.save();
        } else {
            EXPECT_THAT([&] { store.save(); },
                        isRefusedWith(NSPersistentStoreSaveError, "Item/p3: The store did not take the change."));
        }
        EXPECT_EQ(store.sql("SELECT count(*) FROM ZITEM"), Rows{{isSaved ? 0 : 4}}) << sql.toStdString();
    }
}

TEST(Saving, RowsChangedAlikeAreRefusedByTheRowThatATriggerRefuses)
{
    // Every row is given the same count, or deleted, which the save writes in one statement; a trigger stops p3.
    struct Case {
        // The rest of a CREATE TRIGGER statement, after the trigger's name.
        QString trigger;
        bool isDeletion;
        int code;
        std::string reason;
    };
    // The three triggers stop a statement differently. ABORT undoes what the statement has done,
    // IGNORE skips the row without an error, and FAIL keeps the rows already changed, so there the
    // save has to undo them itself. Each time the error must name p3, although one statement
    // covers four rows.
    const std::vector<Case> cases{
        {"BEFORE UPDATE ON ZITEM WHEN old.Z_PK = 3 BEGIN SELECT RAISE(ABORT, 'not this one'); END", false,
         NSSQLiteError, "Item/p3: A trigger of the store refused the change. SQLite reports: not this one"},
        {"BEFORE UPDATE ON ZITEM WHEN old.Z_PK = 3 BEGIN SELECT RAISE(IGNORE); END", false, NSPersistentStoreSaveError,
         "Item/p3: The store did not take the change."},
        {"BEFORE DELETE ON ZITEM WHEN old.Z_PK = 3 BEGIN SELECT RAISE(FAIL, 'not this one'); END", true, NSSQLiteError,
         "Item/p3: A trigger of the store refused the change. SQLite reports: not this one"},
    };
    for (const Case& test : cases) {
        TestStore store(R"(<entity name="Item"><attribute name="count" optional="YES" attributeType="Integer 32"/>
            </entity>)");
        store.sql("INSERT INTO ZITEM VALUES (1, 1, 1, 0), (2, 1, 1, 0), (3, 1, 1, 0), (4, 1, 1, 0)");
        const ObjectList items = store.fetchAll("Item");
        if (test.isDeletion)
            store.context()->deleteObjects(items);
        else
            store.context()->changeValue(items, 5, store.attribute("Item.count"));
        store.sql("CREATE TRIGGER obstacle " + test.trigger);
        EXPECT_THAT([&] { store.save(); }, isRefusedWith(test.code, test.reason)) << test.trigger.toStdString();
        EXPECT_EQ(store.sql("SELECT Z_PK, Z_OPT, ZCOUNT FROM ZITEM"),
                  (Rows{{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}}));

        // The edits are still pending and now go through as a whole: no rows are left after the
        // deletion, or all four have count 5 and version 2.
        store.sql("DROP TRIGGER obstacle");
        store.save();
        const Rows saved = test.isDeletion ? Rows() : Rows{{1, 2, 5}, {2, 2, 5}, {3, 2, 5}, {4, 2, 5}};
        EXPECT_EQ(store.sql("SELECT Z_PK, Z_OPT, ZCOUNT FROM ZITEM"), saved);
    }
}

TEST(Saving, TheTriggersOfEachRowKeepTheirShareOfAStatementsInstructions)
{
    // About 50,000 instructions for each row: 150 million for all of them, more than one statement may take.
    TestStore store(R"(<entity name="Item"><attribute name="count" optional="YES" attributeType="Integer 32"/>
        </entity>)");
    store.sql("INSERT INTO ZITEM WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
              "SELECT i, 1, 1, 0 FROM n");
    // Counts to 3000 once for each updated row. No single row asks for much, but the total grows
    // with the number of rows, so a fixed limit for the whole statement would refuse this harmless
    // save.
    store.sql("CREATE TRIGGER busy AFTER UPDATE ON ZITEM BEGIN SELECT count(*) FROM (WITH RECURSIVE n(i) AS "
              "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) SELECT i FROM n); END");
    store.context()->changeValue(store.fetchAll("Item"), 5, store.attribute("Item.count"));
    store.save();
    EXPECT_EQ(store.sql("SELECT count(*) FROM ZITEM WHERE ZCOUNT = 5 AND Z_OPT = 2"), Rows{{3000}});
}

/// How many of the process's open files are the store.
int openFilesOf(const QString& path)
{
    // Linux keeps a link here for each open descriptor of the process. Targets are compared with
    // the whole path, so the -wal and -shm files beside the store are not counted.
    const QDir descriptors("/proc/self/fd");
    return int(std::ranges::count_if(descriptors.entryList(QDir::Files | QDir::System), [&](const QString& name) {
        return QFile::symLinkTarget(descriptors.filePath(name)) == path;
    }));
}

TEST(Saving, NoConnectionHoldsALockWhileTheEventLoopIsIdle)
{
    // A connection to a rollback journal holds no lock between two transactions, and is kept for its parsed schema.
    for (const char* mode : {"wal", "delete"}) {
        SCOPED_TRACE(mode);
        SampleStore sample;
        TemporaryFolder folder;
        const QString path = folder.path("Store.sqlite");
        sample.sql("VACUUM INTO '" + path + "'");
        OtherProgram::run(path, QString("PRAGMA journal_mode = ") + mode);
        NSPersistentContainer container{"test", sample.model()};
        container.persistentStoreCoordinator()->addPersistentStore({QUrl::fromLocalFile(path)});
        const ContextRef& context = container.viewContext();
        const ObjectList books = context->fetch({sample.entity("Book")});
        books.at(0)->setValue(9, "copies");
        context->save();
        // A read after the save, so that both kinds of access come before the idle moment.
        EXPECT_FALSE(books.at(1)->value("title").isNil());
        turnEventLoop();
        // The expected value is a bool that counts as a number: one open file for a rollback
        // journal, none for a write-ahead log.
        EXPECT_EQ(openFilesOf(path), mode == std::string_view("delete"));

        // SQLite leaves WAL mode only when it can get the file to itself, so this answer shows
        // that the context is not in the way.
        EXPECT_EQ(OtherProgram::run(path, "PRAGMA journal_mode = DELETE"), R"([["delete"]])");
        EXPECT_EQ(OtherProgram::run(
                      path, "PRAGMA journal_mode = WAL; PRAGMA locking_mode = EXCLUSIVE;"
                            "UPDATE ZBOOK SET ZCOPIES = 3 WHERE Z_PK = 2; SELECT ZCOPIES FROM ZBOOK WHERE Z_PK < 3"),
                  "[[9], [3]]");
        // The journal mode has changed since the context last read, also under the connection kept
        // in the second round. The outside update did not raise Z_OPT, yet the fetch has to bring
        // the new value. As the file now uses a write-ahead log in both rounds, no connection may
        // stay open.
        context->fetch({sample.entity("Book")});
        EXPECT_EQ(books.at(1)->value("copies"), Value(3));
        turnEventLoop();
        EXPECT_EQ(openFilesOf(path), 0);
    }
}

TEST_P(RunningApplication, MakesASaveFailWhileItHoldsALock)
{
    books.at(0)->setValue(9, "copies");
    // The open transaction blocks writers in both journal modes. The save has to give up with an
    // error and keep the edit, which goes through once the lock is released.
    application->run("BEGIN EXCLUSIVE");
    EXPECT_THAT([&] { context->save(); }, isRefusedWith(NSSQLiteError, "holds a lock"));
    application->run("COMMIT");
    context->save();
    EXPECT_EQ(application->run("SELECT max(ZCOPIES) FROM ZBOOK"), Rows{{9}});
}

INSTANTIATE_TEST_SUITE_P(JournalModes, RunningApplication, testing::Values("wal", "delete"));

} // namespace

} // namespace Testing
