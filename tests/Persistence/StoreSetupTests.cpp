/*
 * Checks that a new store's schema table equals what SQLite would write if it ran the same
 * statements itself. Each model source becomes a TestStore, and the rows of its sqlite_master are
 * compared with those of a plain database in which the statements are replayed. The same store
 * must then pass SQLite's own checks, take one object of each concrete entity, and give the same
 * counts after a save and a reopen. The second test goes on from structure to behaviour: it saves
 * a parent with two children and reads the count that the triggers left in the table.
 */
#include <support/base/TestStore.h>

#include <gmock/gmock.h>

namespace Testing {

using Persistence::ObjectRef;

namespace {

using Rows = SqlConnection::Rows;

// With rootpage among the columns and rowid as the order, equal rows mean that each table and
// index starts on the same page and that the entries stand in the same order, not merely that the
// statements agree.
const QString schemaQuery = "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master ORDER BY rowid";

// Gives the XML of as many optional string attributes as asked for, so that a test can set the
// length of a CREATE TABLE statement through the number and length of its columns.
QString attributes(const QString& prefix, int count)
{
    QString source;
    for (int index = 0; index < count; ++index) {
        // The index is padded to four digits: prefix "a" and index 7 give a0007. Names of one
        // prefix therefore have equal length up to index 9999, and the statement grows evenly with
        // the count.
        source += QString(R"(<attribute name="%1%2" optional="YES" attributeType="String"/>)")
                      .arg(prefix)
                      .arg(index, 4, 10, QChar('0'));
    }
    return source;
}

/// So many entities with long statements that the schema table needs two levels of pages above its leaves.
QString manyWideEntities()
{
    // Each column name has 72 letters and 4 digits, so 25 of them take 1,900 characters before any
    // types and commas. Statements that fill more than half a page cannot share a leaf, so 600
    // entities need about as many leaves.
    QString source;
    for (int index = 0; index < 600; ++index)
        source += QString(R"(<entity name="Wide%1">%2</entity>)")
                      .arg(index)
                      .arg(attributes("aNameSoLongThatTwentyFiveOfThemFillMoreThanHalfOfOnePageOfTheSchemaTable", 25));
    return source;
}

/// What SQLite itself makes of the statements that the store's schema table holds, run one by one.
Rows schemaGivenByStatements(const TestStore& store)
{
    QString statements = "PRAGMA auto_vacuum = 2; BEGIN;";
    // Entries without SQL, such as the indexes that SQLite makes for a UNIQUE constraint, are left
    // out because running the table's statement creates them again. The order by rowid replays the
    // rest in the order in which the store lists them.
    for (const auto& row : store.sql("SELECT sql FROM sqlite_master WHERE sql NOT NULL ORDER BY rowid"))
        statements += *row[0].getIf<QString>() + ';';
    const QUrl plain = store.folder().write("plain.sqlite");
    SqlConnection(plain.toLocalFile()).run(statements + "COMMIT");
    // A second connection reads the schema from the committed file and not from what the first one
    // had in memory.
    return SqlConnection(plain.toLocalFile()).run(schemaQuery);
}

TEST(StoreSetup, ANewStoreHoldsWhatItsStatementsWouldMake)
{
    // The entity written as Ta&quot;g'; -- has a double quote, a single quote, a semicolon and a
    // comment sign in its name once the XML is read. Any statement that put it in without quoting
    // would break or end early.
    std::vector<QString> models = {
        // Inheritance, with clashing columns, companions and a to-many without an inverse.
        R"(<entity name="Person"><attribute name="name" optional="YES" attributeType="String"/>
             <relationship name="pets" optional="YES" toMany="YES" destinationEntity="Animal" inverseName="owner"/>
             <relationship name="notes" optional="YES" toMany="YES" destinationEntity="Note"/></entity>
           <entity name="Animal" isAbstract="YES">
             <relationship name="owner" optional="YES" destinationEntity="Person" inverseName="pets"/></entity>
           <entity name="Dog" parentEntity="Animal"><attribute name="breed" optional="YES" attributeType="String"/></entity>
           <entity name="Cat" parentEntity="Animal"><attribute name="breed" optional="YES" attributeType="Integer 32"/></entity>
           <entity name="Note"><relationship name="about" optional="YES" destinationEntity="Animal"/></entity>)",
        // Many-to-many, ordered and reflexive, with names that need quoting or are not ASCII.
        R"(<entity name="Book">
             <relationship name="tags" optional="YES" toMany="YES" ordered="YES" destinationEntity="Ta&quot;g'; --" inverseName="books"/>
             <relationship name="related" optional="YES" toMany="YES" destinationEntity="Book" inverseName="related"/></entity>
           <entity name="Ta&quot;g'; --">
             <relationship name="books" optional="YES" toMany="YES" destinationEntity="Book" inverseName="tags"/></entity>
           <entity name="Été"><attribute name="naïve" optional="YES" attributeType="String" indexed="YES"/></entity>)",
        // Indexes of the model, one of them named twice, and uniqueness constraints.
        R"(<entity name="Item">
             <attribute name="title" optional="YES" attributeType="String" indexed="YES"/>
             <attribute name="code" optional="YES" attributeType="Integer 64"/>
             <relationship name="owner" optional="YES" destinationEntity="Item"/>
             <uniquenessConstraints>
               <uniquenessConstraint><constraint value="code"/></uniquenessConstraint>
               <uniquenessConstraint><constraint value="owner"/><constraint value="title"/></uniquenessConstraint>
             </uniquenessConstraints>
             <fetchIndex name="byCode"><fetchIndexElement property="code" order="descending"/>
               <fetchIndexElement property="title"/></fetchIndex>
             <fetchIndex name="byTitle"><fetchIndexElement property="title"/></fetchIndex>
             <fetchIndex name="title"><fetchIndexElement property="title"/></fetchIndex></entity>)",
        // Derived counts with their triggers, with and without an inverse.
        R"(<entity name="Node">
             <attribute name="childCount" optional="YES" attributeType="Integer 32" derived="YES" derivationExpression="children.@count"/>
             <attribute name="tagCount" optional="YES" attributeType="Integer 32" derived="YES" derivationExpression="tags.@count"/>
             <relationship name="parent" optional="YES" destinationEntity="Node" inverseName="children"/>
             <relationship name="children" optional="YES" toMany="YES" destinationEntity="Node" inverseName="parent"/>
             <relationship name="tags" optional="YES" toMany="YES" destinationEntity="Tag"/></entity>
           <entity name="Tag"/>)",
        // A statement longer than a page, and a schema table of three levels.
        "<entity name=\"Wider\">" + attributes("attributeWithAVeryLongName", 400) + "</entity>" + manyWideEntities(),
    };
    // Schema tables that fill the first page, one leaf, or more, with a statement that goes on in overflow pages.
    for (int count = 100; count <= 130; ++count)
        models.push_back("<entity name=\"Item\">" + attributes("aDescriptiveName", count) + "</entity>");

    // These are 36 models: the five above and one for each count from 100 to 130. The small steps
    // move the statement's length across the page boundaries a column at a time, where an error in
    // laying out cells or overflow pages would show.
    for (const QString& source : models) {
        TestStore store(source);
        const Rows schema = store.sql(schemaQuery);
        // The first 80 characters of the source tell which model failed, as the longest ones run
        // to megabytes.
        EXPECT_EQ(schema, schemaGivenByStatements(store)) << source.left(80).toStdString();
        EXPECT_EQ(store.sql("PRAGMA integrity_check; PRAGMA auto_vacuum; PRAGMA journal_mode"),
                  (Rows{{"ok"}, {2}, {"wal"}}));

        // Each count is taken right after its insert and before the save. That works because no
        // concrete entity in these models has subentities, so a later insert cannot add to a count
        // that was already taken.
        std::map<QString, qsizetype> counts;
        for (const auto* entity : store.model()->entities()) {
            if (!entity->isAbstract()) {
                store.insert(entity->name());
                counts[entity->name()] = store.fetchAll(entity->name()).size();
            }
        }
        store.save();
        // After reopening, the objects have to come from the file, so the comparison covers the
        // tables as written and not the context's memory.
        store.reopen();
        for (const auto& [name, count] : counts)
            EXPECT_EQ(store.fetchAll(name).size(), count) << name.toStdString();
    }
}

TEST(StoreSetup, TheTriggersOfANewStoreKeepCounts)
{
    TestStore store(R"(<entity name="Node">
        <attribute name="childCount" optional="YES" attributeType="Integer 32" derived="YES" derivationExpression="children.@count"/>
        <relationship name="parent" optional="YES" destinationEntity="Node" inverseName="children"/>
        <relationship name="children" optional="YES" toMany="YES" destinationEntity="Node" inverseName="parent"/></entity>)");
    // The parent is inserted first and then handed to both children, which set only their own side
    // of the relationship.
    const ObjectRef parent = store.insert("Node");
    for (int index = 0; index < 2; ++index)
        store.insert("Node", {{"parent", parent}});
    store.save();
    store.reopen();
    // The column is read with plain SQL, so this is the stored number and not one worked out by
    // the context. In the order of the primary keys, the parent has 2 children and the two
    // children have none.
    EXPECT_EQ(store.sql("SELECT ZCHILDCOUNT FROM ZNODE ORDER BY Z_PK"), (Rows{{2}, {0}, {0}}));
}

} // namespace

} // namespace Testing
