/*
 * Opens store files in many conditions and checks what can be read, what is refused and what is
 * left on disk. The tests damage a sample through SQL, write files by hand or copy those of an
 * unfinished writer, then open the result by URL. Where the disk matters, they compare the names
 * and contents of all listed files before and after.
 */
#include "Refusal.h"

#include <Persistence/model/ModelSource.h>
#include <Persistence/predicate/NSPredicate.h>
#include <support/base/LogCatcher.h>
#include <support/base/SampleStore.h>

#include <QDir>
#include <QScopeGuard>

#include <unistd.h>

namespace Testing {

using Persistence::ContextRef;
using Persistence::modelFromSourceText;
using Persistence::ModelRef;
using Persistence::NSError;
using Persistence::NSPersistentContainer;
using Persistence::NSPersistentStoreIncompatibleVersionHashError;
using Persistence::NSPersistentStoreOpenError;
using Persistence::NSPersistentStoreSaveError;
using Persistence::NSPredicate;
using Persistence::NSSQLiteError;
using Persistence::ObjectRef;
using Persistence::Value;

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Throws if the store is refused. The container ends with this function, so callers go on fetching
// and saving with the context alone.
ContextRef open(const ModelRef& model, const QUrl& url)
{
    const NSPersistentContainer container("test", model);
    container.persistentStoreCoordinator()->addPersistentStore({url});
    return container.viewContext();
}

// Maps each file name to its whole content, so comparing two results shows a file that was added,
// removed or changed. Subfolders, hidden files and permissions are not covered.
std::map<QString, QByteArray> filesIn(const TemporaryFolder& folder)
{
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
        files[name] = folder.read(name);
    return files;
}

TEST(StoreFiles, WhatIsNoStoreForTheModelIsRefusedWithOneLine)
{
    // Each case spoils one thing that opening relies on. The view has the name and the columns of
    // the table, so looking for the name alone would not find the difference.
    const std::vector<std::pair<QString, std::string>> cases{
        {"DROP TABLE ZCARD", "lacks the table ZCARD"},
        {"ALTER TABLE ZGENRE DROP COLUMN ZNAME", "lacks the column ZNAME"},
        {"ALTER TABLE ZGENRE RENAME TO other; CREATE VIEW ZGENRE AS SELECT * FROM other", "lacks the table ZGENRE"},
        {"DELETE FROM Z_PRIMARYKEY WHERE Z_NAME = 'Card'", "no number for the entity Card"},
        {"DELETE FROM Z_METADATA", "no metadata"},
        {"PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE nonsense'", "damaged"},
    };
    for (const auto& [damage, reason] : cases) {
        SampleStore store(SampleStore::Content::Empty);
        store.sql(damage);
        // Starts after the damage is done, so that the single line counted below comes from the
        // reopening.
        const LogCatcher log;
        EXPECT_THROW(store.reopen(), NSError);
        EXPECT_EQ(log.lines().size(), 1);
        EXPECT_THAT(log.text(), HasSubstr(reason));
    }

    const TestStore store(R"(<entity name="Item"/>)");
    EXPECT_THAT([&] { open(store.model(), store.folder().write("text", "Dear diary, today I saw a database.")); },
                isRefusedWith(NSSQLiteError, "not an SQLite database"));
    EXPECT_THAT([&] { open(store.model(), store.folder().url("missing")); },
                isRefusedWith(NSPersistentStoreOpenError, "no such file"));
    // The file is a sound store here, but for another model; the message has to name the entities
    // that differ.
    EXPECT_THAT([&] { open(modelFromSourceText(R"(<model><entity name="Other"/></model>)"), store.storeUrl()); },
                isRefusedWith(NSPersistentStoreIncompatibleVersionHashError, "Item and Other"));
}

TEST(StoreFiles, AFileStaysEmptyWhenNoStoreCanBeSetUp)
{
    const TemporaryFolder folder;
    // Every one of these models can be read, but gives no usable tables. The names A and a, for
    // instance, are the same table to SQLite, which ignores case in names.
    for (
        const QByteArray entities : {
            R"(<entity name="A"><attribute name="a" attributeType="Composite"/></entity>)",
            R"x(<entity name="A"><attribute name="a" attributeType="Date" derived="YES" derivationExpression="now()"/></entity>)x",
            R"(<entity name="A"/><entity name="a"/>)",
            // The index of A.next would have the name of the other entity's table.
            R"(<entity name="A"><relationship name="next" optional="YES" destinationEntity="A"/></entity>)"
            R"(<entity name="A_ZNEXT_INDEX"/>)",
        }) {
        const ModelRef model = modelFromSourceText("<model>" + entities + "</model>");
        // Reading the model stays outside the check, so the error has to come from setting up the
        // store. The file is written anew as an empty one in each round.
        EXPECT_THROW(open(model, folder.write("new")), NSError);
        // Neither a half-made schema nor a journal beside the file may remain.
        EXPECT_THAT(filesIn(folder), ElementsAre(std::pair(QString("new"), QByteArray())));
    }
}

TEST(StoreFiles, TheNullDeviceIsAStoreInMemory)
{
    const SampleStore sample(SampleStore::Content::Empty);
    // The device discards what is written and reads as empty, so the store cannot keep its rows
    // there.
    const ContextRef context = open(sample.model(), QUrl::fromLocalFile("/dev/null"));
    context->insertObject(sample.entity("Genre"))->setValue("Poetry", "name");
    context->save();
    EXPECT_THAT(valuesOf(context->fetch({sample.entity("Genre")}), "name"), ElementsAre("Poetry"));
}

TEST(StoreFiles, DamagedValuesReadAsNil)
{
    SampleStore store;
    // Puts a value of the wrong kind into each column: words for numbers, bytes for text, an
    // identifier of two bytes, a number for the layout. The publisher refers to a row 99, and a
    // person gets an entity number that the model lacks.
    store.sql("UPDATE ZBOOK SET ZPAGES = 'many', ZISBN = x'00', ZWEIGHT = 'heavy', ZIDENTIFIER = x'0102', "
              "ZLAYOUT = 7, ZPUBLISHER = 99 WHERE Z_PK = 1; UPDATE ZPERSON SET Z_ENT = 99 WHERE Z_PK = 1");
    const ObjectRef book = store.book("The Salt Road");

    for (const QString key : {"pages", "isbn", "weight", "identifier", "layout", "publisher", "author"}) {
        EXPECT_TRUE(book->value(key).isNil()) << key.toStdString();
        // A search for nil has to find the book too; otherwise the predicate and the value read
        // from the object would disagree about the same row.
        EXPECT_TRUE(
            store.context()->fetch({book->entity(), NSPredicate::withFormat("%K == nil", {key})}).contains(book));
    }
    EXPECT_EQ(store.fetchAll("Person").size(), 4);
}

TEST(StoreFiles, ExternalDataIsReadOnlyUnderAUuid)
{
    SampleStore store;
    const QString uuid = "6F1C2A9E-3B7D-4E58-9A10-C4D2E8F7B351";
    // Six characters and thirty more make 36, the length of a UUID, so a check of the length alone
    // would let this name pass. From the folder of external data it leads two levels up, to the
    // second file written below.
    const QString escape = "../../" + QString(30, 's');
    store.folder().write(".Store_SUPPORT/_EXTERNAL_DATA/" + uuid, "a picture");
    store.folder().write(QString(30, 's'), "a secret");

    for (const auto& [name, expected] : {std::pair(uuid, Value(QByteArray("a picture"))), std::pair(escape, Value())}) {
        // The column holds a byte 02, the file's name and a closing zero byte, which makes it a
        // reference to a file instead of the data itself.
        store.sql("UPDATE ZBOOK SET ZCOVER = x'02" + name.toLatin1().toHex() + "00'");
        EXPECT_EQ(store.book("Field Notes")->value("cover"), expected);
    }
}

TEST(StoreFiles, ExternalDataIsNotReadThroughALinkedFolder)
{
    const QString uuid = "6F1C2A9E-3B7D-4E58-9A10-C4D2E8F7B351";
    const TemporaryFolder outside;
    // The file lies at both depths, so whichever folder is linked, the path leads to an existing
    // file. Nil then means that the link was not followed, not that nothing was there.
    outside.write(uuid, "a secret");
    outside.write("_EXTERNAL_DATA/" + uuid, "a secret");

    for (const QString linked : {".Store_SUPPORT/_EXTERNAL_DATA", ".Store_SUPPORT"}) {
        SampleStore store;
        // Creates only the parent of the link, since the link's own name must still be free.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(store.folder().path(linked)).path()));
        ASSERT_TRUE(QFile::link(outside.path(), store.folder().path(linked)));
        store.sql("UPDATE ZBOOK SET ZCOVER = x'02" + uuid.toLatin1().toHex() + "00'");
        EXPECT_EQ(store.book("Field Notes")->value("cover"), Value()) << linked.toStdString();
    }
}

/// A copy of the sample's files as a killed program would leave them, with the index of the log missing.
class LeftBehind : public testing::Test {
protected:
    // Copies the files while the writer is still connected. Closing it first would roll back an
    // open transaction, or fold the log into the store and remove it. Call it once for each test,
    // as VACUUM INTO refuses a target that already has content.
    void copyAfter(const QString& statements)
    {
        sample.sql("VACUUM INTO '" + original.path("Store") + '\'');
        SqlConnection writer(original.path("Store"));
        writer.run(statements);
        for (const auto& [name, content] : filesIn(original)) {
            if (!name.endsWith("-shm"))
                folder.write(name, content);
        }
    }

    std::vector<Value> genres(const ContextRef& context) const
    {
        return valuesOf(context->fetch({sample.entity("Genre")}), "name");
    }

    /// Root may write anywhere.
    void expectReadableButNotWritable(const QString& firstGenre)
    {
        // Read before the rights are taken away, to be compared with the files after the refused
        // save.
        const auto before = filesIn(folder);
        for (const auto& [name, content] : before)
            QFile::setPermissions(folder.path(name), QFile::Permissions(0x4444));
        // The folder can be entered and listed, but no file can be created in it, so SQLite can
        // add neither a journal nor the index of a log.
        QFile::setPermissions(folder.path(), QFile::Permissions(0x5555));
        const bool isRoot = getuid() == 0;
        // Root ignores the permission bits, so the process takes an ordinary user's ID for the
        // while. Zero stays as the saved ID, without which it could not change back.
        ASSERT_TRUE(!isRoot || setresuid(65534, 65534, 0) == 0);
        // Runs however the function is left. The user comes back first, since only the owner or
        // root may change the folder's rights. The context is declared later and so is destroyed
        // earlier, still without the right to write.
        const auto restore = qScopeGuard([&] {
            EXPECT_TRUE(!isRoot || setresuid(0, 0, 0) == 0);
            QFile::setPermissions(folder.path(), QFile::Permissions(0x7700));
        });

        const ContextRef context = open(sample.model(), folder.url("Store"));
        EXPECT_THAT(genres(context), ElementsAre(firstGenre, "Travel"));
        context->insertObject(sample.entity("Genre"));
        EXPECT_THAT([&] { context->save(); }, isRefusedWith(NSPersistentStoreSaveError, "read-only"));
        EXPECT_EQ(filesIn(folder), before);
    }

    // The edit is committed to the log while the main file keeps the old name, so only a reader
    // that takes in the log sees Logged.
    static constexpr auto loggedEdit = "PRAGMA journal_mode = WAL; UPDATE ZGENRE SET ZNAME = 'Logged' WHERE Z_PK = 1";

    SampleStore sample;
    TemporaryFolder original;
    TemporaryFolder folder;
};

TEST_F(LeftBehind, BrowsingLeavesNoTrace)
{
    copyAfter("PRAGMA journal_mode = WAL");
    // Leaves a store marked for a write-ahead log with neither log nor index beside it. SQLite
    // would normally create both just to read it.
    QFile::remove(folder.path("Store-wal"));
    const auto before = filesIn(folder);
    // The context lasts only to the end of this statement, so the comparison below also covers
    // what closing leaves behind.
    EXPECT_THAT(genres(open(sample.model(), folder.url("Store"))), ElementsAre("Fiction", "Travel"));
    EXPECT_EQ(filesIn(folder), before);
    expectReadableButNotWritable("Fiction");
}

TEST_F(LeftBehind, ALogIsReadAndKept)
{
    copyAfter(loggedEdit);
    const auto before = filesIn(folder);
    EXPECT_THAT(genres(open(sample.model(), folder.url("Store"))), ElementsAre("Logged", "Travel"));
    // Reading a log may create its index, which holds no data of its own. The log itself has to
    // stay as it was, although SQLite usually merges and removes it when the last connection
    // closes.
    QFile::remove(folder.path("Store-shm"));
    EXPECT_EQ(filesIn(folder), before);
    expectReadableButNotWritable("Logged");
}

TEST_F(LeftBehind, AnInterruptedTransactionIsRolledBack)
{
    // With a cache of one page the large blobs force changed pages into the main file before any
    // commit. The copy therefore holds half of a transaction, and the journal the old pages that
    // undo it.
    copyAfter("PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN; "
              "UPDATE ZGENRE SET ZNAME = 'Half'; UPDATE ZBOOK SET ZLAYOUT = zeroblob(200000)");
    // Without a journal in the copy there would be nothing to roll back, and the next check would
    // prove nothing.
    ASSERT_TRUE(filesIn(folder).contains("Store-journal"));
    EXPECT_THAT(genres(open(sample.model(), folder.url("Store"))), ElementsAre("Fiction", "Travel"));
}

} // namespace

} // namespace Testing
