/*
 * Opens stores whose names, values, rows, views or triggers are not what the library would write
 * itself, and checks that it reads them, leaves them alone or gives up with a clear error. The
 * tests prepare the file with plain SQL, then fetch, edit and save through a context, and look at
 * the tables with SQL again. Where a save is refused, they also check that the store is as it was
 * before.
 */
#include "StoreCopy.h"
#include "Usage.h"

#include <Persistence/predicate/NSPredicate.h>
#include <support/base/SampleStore.h>
#include <support/base/Soak.h>
#include <support/base/Throws.h>

#include <QRegularExpression>

namespace Testing {

using Persistence::ContextRef;
using Persistence::NSError;
using Persistence::NSPredicate;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::Value;

namespace {

using Rows = SqlConnection::Rows;

// The fixed seed makes each call take the same random choices, so a failure can be repeated.
void browseEverything(const ContextRef& context)
{
    RandomValues random(1);
    for (const auto* entity : context->managedObjectModel()->entities())
        browse(context, entity, random);
}

TEST(HostileFile, NamesHoldingQuotesAndSql)
{
    for (const QString name : {R"(x"; DROP TABLE Z_METADATA; --)", "x'); DELETE FROM Z_PRIMARYKEY; --",
                               "x%1%2 ?1 :a [b] `c` /*", "x\\\"\"'' , Z_OPT = 7"}) {
        SCOPED_TRACE(name.toStdString());
        // Each @ stands for the name, which is escaped so that its quotes and angle brackets
        // survive as part of an XML attribute. All names of the model thus carry the hostile text
        // behind a letter that tells them apart.
        TestStore store(QString(R"(
            <entity name="E@">
                <attribute name="a@" optional="YES" attributeType="String"/>
                <relationship name="l@" optional="YES" toMany="YES" ordered="YES" destinationEntity="E@" inverseName="r@"/>
                <relationship name="r@" optional="YES" toMany="YES" destinationEntity="E@" inverseName="l@"/>
                <relationship name="o@" optional="YES" destinationEntity="E@"/>
                <uniquenessConstraints>
                    <uniquenessConstraint><constraint value="a@"/></uniquenessConstraint>
                </uniquenessConstraints>
            </entity>)")
                            .replace('@', name.toHtmlEscaped()));
        const ObjectList others{store.insert('E' + name), store.insert('E' + name)};
        store.insert('E' + name, {{'a' + name, name}, {'l' + name, others}, {'o' + name, others.at(0)}});
        store.save();
        store.context()->deleteObject(others.at(0));
        // Only the third object still has the name as its attribute, which is why the fetch at the
        // end must find exactly one.
        others.at(1)->setValue("other", 'a' + name);
        const GraphSnapshot edited(store.context());
        store.save();
        const GraphDump expected = edited.dump();

        store.reopen();
        browseEverything(store.context());
        EXPECT_EQ(GraphSnapshot(store.context()).dump().firstDifferenceFrom(expected), std::nullopt);
        // The name goes in as an argument for %K, not as part of the format, so the predicate
        // parser does not see its quotes.
        const auto isNamed = NSPredicate::withFormat("%K == %@", {'a' + name, name});
        EXPECT_EQ(store.context()->fetch({store.entity('E' + name), isNamed}).size(), 1);
    }
}

TEST(HostileFile, ValuesOfAnyStorageClassKeepTheirBytes)
{
    // The key and entity columns keep their values so that the row is still found as a book. The
    // title is left out because the test edits it, and the version because a save may raise it.
    // The other columns all take the odd value.
    const StoreImage image = StoreImage::of(SampleStore(), Journal::Wal);
    QStringList columns;
    for (const auto& row : StoreCopy(image).sql("SELECT name FROM pragma_table_info('ZBOOK') "
                                                "WHERE name NOT IN ('Z_PK', 'Z_ENT', 'Z_OPT', 'ZTITLE')"))
        columns << *row[0].getIf<QString>();

    for (const QString value : {"3", "2.5", "'text'", "x'00ff'", "CAST(x'61ff00c0eda080' AS TEXT)"}) {
        SCOPED_TRACE(value.toStdString());
        const StoreCopy store(image);
        // For columns A and B and the value 3 this gives "SET A = 3, B = 3". The value is put
        // between the columns by the join, and the last one needs its own.
        store.sql("UPDATE ZBOOK SET " + columns.join(" = " + value + ", ") + " = " + value + " WHERE Z_PK = 1");
        // Columns A and B become "quote(A), hex(A), quote(B), hex(B), 0", where the 0 takes up the
        // last comma. quote() tells 3 from '3', and hex() shows the bytes of a text beyond a zero
        // byte, where quote() stops.
        const QString bytes =
            "SELECT " + QString(columns.join(' ')).replace(QRegularExpression(R"((\w+))"), R"(quote(\1), hex(\1),)")
            + " 0 FROM ZBOOK";
        const Rows before = store.sql(bytes);

        const ContextRef context = store.open();
        browseEverything(context);
        const ObjectRef book = fetchAll(context, "Book").at(0);
        for (const auto& [name, attribute] : book->entity()->attributesByName())
            EXPECT_EQ(context->fetch({book->entity(), nullptr, {{name}}}).size(), 5);
        book->setValue("Edited", "title");
        context->save();
        EXPECT_EQ(store.sql("SELECT ZTITLE FROM ZBOOK WHERE Z_PK = 1"), Rows{{"Edited"}});
        // Saving the title must not write the other columns back, since a value converted on
        // reading would then replace the original bytes.
        EXPECT_EQ(store.sql(bytes), before);
    }
}

TEST(HostileFile, RowsOfAnUnknownEntityAreLeftAlone)
{
    SampleStore store;
    store.sql("UPDATE ZCHAPTER SET Z_ENT = 99 WHERE Z_PK = 2; UPDATE ZPERSON SET Z_ENT = 'x' WHERE Z_PK = 1");
    browseEverything(store.context());
    EXPECT_EQ(store.fetchAll("Chapter").size(), 4);

    // The deletion and the insertion make the save write to the store, and the new chapter goes
    // into the very table that holds the odd row.
    store.context()->deleteObject(store.book("The Salt Road"));
    store.insert("Chapter");
    store.save();
    EXPECT_EQ(store.sql("SELECT ZTITLE FROM ZCHAPTER WHERE Z_ENT = 99"), Rows{{"The Flats"}});
    EXPECT_EQ(store.sql("SELECT count(*) FROM ZPERSON"), Rows{{5}});
}

TEST(HostileFile, AViewInPlaceOfATable)
{
    // The view has the columns of the table but yields rows without end, so a fetch that simply
    // read on would never return.
    const QString endlessView =
        "DROP TABLE ZGENRE; CREATE VIEW ZGENRE (Z_PK, Z_ENT, Z_OPT, ZNAME) AS "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i, 4, 1, 'x' FROM n";
    SampleStore store;
    store.sql(endlessView);
    EXPECT_THROW(store.fetchAll("Genre"), NSError);
    EXPECT_THAT([&] { store.reopen(); }, throwsWith("lacks the table ZGENRE"));
}

TEST(HostileFile, TriggersThatNeverEndOrDropTheChange)
{
    // count(*) has to reach the end of a series that has none. The step is the expression for the
    // next term, so a slower one makes each round cost more.
    const auto endless = [](const QString& step) {
        return "SELECT count(*) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT " + step
               + " FROM n) SELECT i FROM n)";
    };
    // Maps the body of a trigger to a part of the message that the save must give. RAISE(IGNORE)
    // is the quiet case: SQLite skips the update and reports no error, so the save has to notice
    // by itself that no row changed.
    std::map<QString, std::string> reasons{
        {endless("i + 1"), "trigger of the store “hostile” took too long"},
        {"SELECT RAISE(IGNORE)", "did not take the change"},
        {"SELECT RAISE(FAIL, 'Not today')", "Not today"},
        {"SELECT load_extension('x')", "load_extension"},
        {"SELECT text_matches(NULL, 'x')", "unsafe use of text_matches"},
        {"INSERT INTO ZCARD (Z_PK) SELECT count(*) FROM sqlite_stmt", "not authorized"},
        {"SELECT file FROM pragma_database_list", "access to pragma_database_list.file is prohibited"}};
    // Few instructions, but slow ones: only the clock stops this, after many seconds.
    if (isSoaking())
        reasons[endless("length(randomblob(1000000 + i % 2))")] = "“hostile” took too long";

    for (const auto& [body, reason] : reasons) {
        SampleStore store;
        // The trigger empties ZCARD before it runs the body, which leaves a trace if a refused
        // save is not rolled back.
        store.sql("CREATE TRIGGER hostile BEFORE UPDATE ON ZBOOK BEGIN DELETE FROM ZCARD; " + body + "; END");
        store.book("Field Notes")->setValue(9, "copies");
        EXPECT_THAT([&] { store.save(); }, throwsWith(reason));
        // The one card is back, so the deletion was undone along with the rest. With the trigger
        // gone, the next save must succeed with the edit that the context has kept.
        EXPECT_EQ(store.sql("DROP TRIGGER hostile; SELECT count(*) FROM ZCARD"), Rows{{1}});
        store.save();
        EXPECT_EQ(store.sql("SELECT max(ZCOPIES) FROM ZBOOK"), Rows{{9}});
    }
}

TEST(HostileFile, TheTriggersOfOneSaveShareOneBudget)
{
    // Each run takes a fraction of a second, far less than one statement may take.
    SampleStore store;
    // Each inserted genre makes the trigger count to 2,000,000, so the 400 below come to 800
    // million terms. A limit that began anew with each statement would let them all pass.
    store.sql("CREATE TRIGGER slow BEFORE INSERT ON ZGENRE BEGIN SELECT count(*) FROM (WITH RECURSIVE n(i) AS "
              "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000000) SELECT i FROM n); END");
    const Rows genres = store.sql("SELECT count(*) FROM ZGENRE");
    for (int count = 0; count < 400; ++count)
        store.insert("Genre");

    EXPECT_THAT([&] { store.save(); }, throwsWith("A trigger of the store “slow” took too long"));
    EXPECT_EQ(store.sql("SELECT count(*) FROM ZGENRE"), genres);
}

TEST(HostileFile, ADeepCascade)
{
    TestStore store(R"(
        <entity name="Link">
            <relationship name="next" optional="YES" deletionRule="Cascade" destinationEntity="Link" inverseName="previous"/>
            <relationship name="previous" optional="YES" deletionRule="Nullify" destinationEntity="Link" inverseName="next"/>
        </entity>)");
    // Builds a chain in which nullif leaves the ends open. With %1 as 5, row 1 gets next 2 and no
    // previous, row 3 gets 4 and 2, and row 5 gets no next and previous 4.
    store.sql(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                      "INSERT INTO ZLINK (Z_PK, Z_ENT, Z_OPT, ZNEXT, ZPREVIOUS) "
                      "SELECT i, 1, 1, nullif(i, %1) + 1, nullif(i, 1) - 1 FROM n")
                  .arg(isSoaking() ? 100'000 : 5'000));

    // Deleting the second link cascades through all that follow, 4,998 of them in a short run. One
    // nested call for each would risk the stack. Only the first link remains, with its reference
    // to the second set to null.
    store.context()->deleteObject(store.fetchAll("Link").at(1));
    store.save();
    EXPECT_EQ(store.sql("SELECT Z_PK, ZNEXT FROM ZLINK"), (Rows{{1, Value()}}));
}

} // namespace

} // namespace Testing
