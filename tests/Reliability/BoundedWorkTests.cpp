/*
 * Plants costly triggers, computed columns or huge schemas in a sample store through plain SQL,
 * and checks that a save or a reopen ends with a clear error instead of running on. After most of
 * these refusals the test also looks at the file, which must be intact and hold none of the failed
 * save. The last test is the exception: its save succeeds, and what is bounded is the number of
 * rows that a trigger can report.
 */
#include <Persistence/context/NSManagedObjectContext.h>
#include <support/base/SampleStore.h>
#include <support/base/Throws.h>

#include <QScopeGuard>

#include <sqlite3.h>

namespace Testing {

using Persistence::SaveNotification;

namespace {

using Rows = SqlConnection::Rows;

bool passesIntegrityCheck(const TestStore& store)
{
    // SQLite answers with the single row "ok" for a sound file and with a list of problems
    // otherwise.
    return store.sql("PRAGMA integrity_check") == Rows{{"ok"}};
}

TEST(BoundedWork, TriggersOfFewButSlowInstructionsAreStopped)
{
    // Each statement is far below a thousand instructions, so that only the clock can stop it. In the second, one
    // instruction takes more than a second, and SQLite cannot stop it once it runs.
    const std::pair<QString, int> cases[] = {
        {"length(hex(randomblob(8000000)))", 2000},
        {"length(replace(printf('%.*c', 100000000, 'a'), 'a', 'b'))", 100},
    };
    for (const auto& [work, rows] : cases) {
        SCOPED_TRACE(work.toStdString());
        // Each case has its own store, as the trigger would otherwise stay for the next one.
        SampleStore store;
        store.sql("CREATE TRIGGER slow BEFORE INSERT ON ZGENRE BEGIN SELECT " + work + "; END");
        // Counted before the inserts, so that the comparison after the failed save shows that no
        // row stayed, not even those inserted before time ran out.
        const Rows genres = store.sql("SELECT count(*) FROM ZGENRE");
        for (int count = 0; count < rows; ++count)
            store.insert("Genre");

        EXPECT_THAT([&] { store.save(); }, throwsWith("A trigger of the store “slow” took too long"));
        EXPECT_EQ(store.sql("SELECT count(*) FROM ZGENRE"), genres);
        EXPECT_TRUE(passesIntegrityCheck(store));
    }
}

TEST(BoundedWork, AStatementThatTakesTooMuchMemoryStopsTheSave)
{
    SampleStore store;
    // The blob takes 60 million bytes and its hex form 120 million more, so the statement alone
    // goes past the limit of 100 million set below.
    store.sql("CREATE TRIGGER greedy BEFORE UPDATE ON ZBOOK BEGIN SELECT length(hex(randomblob(60000000))); END");
    store.book("Field Notes")->setValue(9, "copies");

    {
        const sqlite3_int64 limit = sqlite3_hard_heap_limit64(100'000'000);
        // The limit holds for the whole process, so it is put back even if the expectation throws.
        // The block ends before the checks, which then run under the former limit.
        const auto restore = qScopeGuard([&] { sqlite3_hard_heap_limit64(limit); });
        EXPECT_THAT([&] { store.save(); }, throwsWith("took more memory than SQLite may use here"));
    }
    EXPECT_EQ(store.sql("SELECT count(*) FROM ZBOOK WHERE ZCOPIES = 9"), Rows{{0}});
    EXPECT_TRUE(passesIntegrityCheck(store));
}

TEST(BoundedWork, ColumnsThatAreComputedAsTheyAreReadAreRefused)
{
    for (const QString table : {"Z_METADATA", "Z_PRIMARYKEY", "ZBOOK"}) {
        SampleStore store;
        // A virtual column takes a few bytes in the schema but is computed whenever it is read,
        // here as 100 million characters for each row.
        store.sql("ALTER TABLE " + table + " ADD COLUMN ZLATER AS (length(printf('%.*c', 100000000, 'x'))) VIRTUAL");
        EXPECT_THAT([&] { store.reopen(); },
                    throwsWith("The table " + table.toStdString() + " has a generated or hidden column, ZLATER"));
        EXPECT_TRUE(passesIntegrityCheck(store));
    }
}

TEST(BoundedWork, ASchemaFarLargerThanAnyApplicationsIsRefused)
{
    // Written into the schema table at once, as a hostile file can be.
    const auto manyTriggers = [](int count) {
        // With writable_schema on, the rows go straight into sqlite_master, without thousands of
        // CREATE statements. A trigger has no pages of its own, hence the root page 0.
        return QString("PRAGMA writable_schema = ON; "
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) SELECT 'trigger', 't' || i, "
                       "'ZBOOK', 0, 'CREATE TRIGGER t' || i || ' AFTER UPDATE ON ZBOOK BEGIN SELECT 1; END' FROM n")
            .arg(count);
    };
    // The sample store has five triggers already, so 10,000 more make 10,005. The second case has
    // more than 20,000 entries through its triggers alone. In the third, 65 << 20 is 68,157,440
    // characters, or 65 MB, in a single statement.
    const std::pair<QString, std::string> cases[] = {
        {manyTriggers(10'000), "The store has 10,005 triggers, far more than that of any application"},
        {manyTriggers(20'001), "The store's schema has more than 20,000 tables, indexes and triggers"},
        {"CREATE TABLE ZLARGE (ZVALUE DEFAULT '" + QString(65 << 20, 'x') + "')", "The store's schema takes 65 MB"},
    };
    for (const auto& [schema, reason] : cases) {
        SampleStore store;
        store.sql(schema);
        EXPECT_THAT([&] { store.reopen(); }, throwsWith(reason));
        EXPECT_TRUE(passesIntegrityCheck(store));
    }
}

TEST(BoundedWork, TriggersReportNoMoreRowsThanTheSaveChanged)
{
    SampleStore store;
    // The numbers 1 to 100,000 are crossed with every entity number in Z_PRIMARYKEY and with 99,
    // so one updated book sets off at least 100,000 reports of changed objects.
    store.sql(
        "CREATE TRIGGER flood AFTER UPDATE ON ZBOOK BEGIN SELECT count(NSCoreDataTriggerUpdateAffectedObjectValue("
        "'ZPERSON', e, i, 'bookCount', 0)) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 100000) SELECT i FROM n), (SELECT Z_ENT AS e FROM Z_PRIMARYKEY UNION SELECT 99); END");
    std::optional<SaveNotification> saved;
    const auto saves = store.context()->didSaveObjects().subscribe(
        [&](const SaveNotification& notification) { saved = notification; });
    store.book("Field Notes")->setValue("Field Notes, Revised", "title");
    store.save();

    ASSERT_TRUE(saved);
    // One book was changed, so at most one object may be refreshed, however many the trigger
    // named.
    EXPECT_LE(saved->refreshedObjects.size(), 1);
    EXPECT_EQ(store.sql("SELECT count(*) FROM ZBOOK WHERE ZTITLE = 'Field Notes, Revised'"), Rows{{1}});
}

} // namespace

} // namespace Testing
