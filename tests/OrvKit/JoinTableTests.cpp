// Join tables whose column names clash: which table a suffix goes to, and files that gave it to another.

#include "UntidyStore.h"

#include <support/base/LogCatcher.h>

using Persistence::ObjectRef;
using Testing::LogCatcher;
using Testing::relatedObjects;

namespace {

// Both tables need the column Z_1REPRESENTATIVEASSETS. The asset's side names the tables, and of its relationships
// the one to suggestions is met first, but the memory's relationship sorts first and takes the plain name.
const QString modelSource = R"(
    <entity name="Asset">
        <attribute name="name" optional="YES" attributeType="String"/>
        <relationship name="memoriesBeingRepresentative" optional="YES" toMany="YES" destinationEntity="Memory" inverseName="representativeAssets"/>
        <relationship name="suggestionsBeingRepresentative" optional="YES" toMany="YES" destinationEntity="Suggestion" inverseName="representativeAssets"/>
    </entity>
    <entity name="Memory">
        <attribute name="name" optional="YES" attributeType="String"/>
        <relationship name="representativeAssets" optional="YES" toMany="YES" ordered="YES" destinationEntity="Asset" inverseName="memoriesBeingRepresentative"/>
    </entity>
    <entity name="Suggestion">
        <attribute name="name" optional="YES" attributeType="String"/>
        <relationship name="representativeAssets" optional="YES" toMany="YES" destinationEntity="Asset" inverseName="suggestionsBeingRepresentative"/>
    </entity>)";

// The number after Z_ stands for an entity: the queries below join Z_1 columns to ZASSET, Z_2
// columns to ZMEMORY and Z_3 columns to ZSUGGESTION.
const QString memoryTable = "Z_1MEMORIESBEINGREPRESENTATIVE";
const QString suggestionTable = "Z_1SUGGESTIONSBEINGREPRESENTATIVE";

// Starts each test with an empty store of the model above. The tests link objects through the
// stack and then read the join tables with plain SQL, so a mistake that reading and writing have
// in common, such as using the wrong column both times, still shows.
class ClashingJoinColumns : public UntidyStore {
protected:
    ClashingJoinColumns() { makeEmptyStore(modelSource); }

    /// Makes the assets the owner's only ones, in this order.
    void link(const QString& entity, const QString& name, const QStringList& assets)
    {
        const ObjectRef owner = object(entity, name);
        const auto* relationship = owner->entity()->relationshipsByName().at("representativeAssets");
        // Clearing first makes the additions alone decide the members and their order. When m1
        // goes from a2, a1 to a1, a3, the asset a2 has to leave and a1 has to move to the front.
        for (const ObjectRef& member : relatedObjects(owner, "representativeAssets"))
            owner->removeObject(member, relationship);
        for (const QString& asset : assets)
            owner->addObject(object("Asset", asset), relationship);
    }

    /// Each owner's name with the names of the assets that the table links to it, in the list's order.
    Rows linked(const QString& table, const QString& ownerTable, const QString& ownerColumn, const QString& assetColumn,
                const QString& order = "1") const
    {
        // The fifth placeholder sorts within an owner. Its default, 1, means the first result
        // column, which is the owner's name again, so the asset's name decides. An ordered
        // relationship passes its order column instead.
        return store->sql(QString("SELECT o.ZNAME, a.ZNAME FROM %1 j JOIN %2 o ON o.Z_PK = j.%3 "
                                  "JOIN ZASSET a ON a.Z_PK = j.%4 ORDER BY o.ZNAME, %5, a.ZNAME")
                              .arg(table, ownerTable, ownerColumn, assetColumn, order));
    }

    // Leaves everything unsaved in the context, so the caller has to save. All objects are
    // inserted and named before the first link, because link() finds them by name.
    void insertAndLink()
    {
        for (const auto& [entity, names] : std::map<QString, QStringList>{
                 {"Asset", {"a1", "a2", "a3"}}, {"Memory", {"m1"}}, {"Suggestion", {"s1"}}}) {
            for (const QString& name : names)
                stack->context()->insertObject(stack->model()->entityNamed(entity))->setValue(name, "name");
        }
        // Against the order of the names, so that a lost order would be noticed.
        link("Memory", "m1", {"a2", "a1"});
        link("Suggestion", "s1", {"a3"});
    }
};

} // namespace

TEST_F(ClashingJoinColumns, TheSuffixGoesByTheDeclaringEntityWhateverTheOrderOfTheTables)
{
    open();
    // The memory's table has a third column, Z_FOK_, because its relationship is ordered. It takes
    // the same name, without suffix, as the column whose order it keeps.
    EXPECT_EQ(columnsOf(memoryTable), (QStringList{"Z_1REPRESENTATIVEASSETS", "Z_2MEMORIESBEINGREPRESENTATIVE",
                                                   "Z_FOK_1REPRESENTATIVEASSETS"}));
    // The suggestion's side is unordered, so there are two columns, and the clashing one carries
    // the suffix 1.
    EXPECT_EQ(columnsOf(suggestionTable),
              (QStringList{"Z_1REPRESENTATIVEASSETS1", "Z_3SUGGESTIONSBEINGREPRESENTATIVE"}));

    insertAndLink();
    saveReopenAndCompare();
    // The second round changes links that are already stored: m1 loses a2 and gains a3, while s1
    // loses a3 and gains a1 and a2. Asset a1 is now linked in both tables, so rows written to the
    // wrong one would show.
    link("Memory", "m1", {"a1", "a3"});
    link("Suggestion", "s1", {"a1", "a2"});
    saveReopenAndCompare();

    EXPECT_EQ(linked(memoryTable, "ZMEMORY", "Z_2MEMORIESBEINGREPRESENTATIVE", "Z_1REPRESENTATIVEASSETS",
                     "j.Z_FOK_1REPRESENTATIVEASSETS"),
              (Rows{{"m1", "a1"}, {"m1", "a3"}}));
    EXPECT_EQ(linked(suggestionTable, "ZSUGGESTION", "Z_3SUGGESTIONSBEINGREPRESENTATIVE", "Z_1REPRESENTATIVEASSETS1"),
              (Rows{{"s1", "a1"}, {"s1", "a2"}}));
}

TEST_F(ClashingJoinColumns, AStoreThatGaveTheSuffixToTheOtherTableIsReadAndWrittenAsItIs)
{
    open();
    insertAndLink();
    stack->context()->save();
    // The stack has to go before the columns are renamed, so that none is open that still works
    // with the old names.
    stack.reset();
    // As the tables were first set up here, in the order in which they are met.
    store->sql(QString("ALTER TABLE %1 RENAME COLUMN Z_1REPRESENTATIVEASSETS TO Z_1REPRESENTATIVEASSETS1; "
                       "ALTER TABLE %1 RENAME COLUMN Z_FOK_1REPRESENTATIVEASSETS TO Z_FOK_1REPRESENTATIVEASSETS1; "
                       "ALTER TABLE %2 RENAME COLUMN Z_1REPRESENTATIVEASSETS1 TO Z_1REPRESENTATIVEASSETS")
                   .arg(memoryTable, suggestionTable));

    // Must exist before the store is opened, since the warnings are written during opening.
    const LogCatcher log;
    open();
    // One warning for each table, in the order in which the tables are met, so the suggestions
    // come first. The order column was renamed as well, but gets no line of its own.
    EXPECT_EQ(log.lines(), (QStringList{"Warning: the table " + suggestionTable
                                            + " lacks the column Z_1REPRESENTATIVEASSETS1, and its column "
                                              "Z_1REPRESENTATIVEASSETS is taken for it.",
                                        "Warning: the table " + memoryTable
                                            + " lacks the column Z_1REPRESENTATIVEASSETS, and its column "
                                              "Z_1REPRESENTATIVEASSETS1 is taken for it."}));
    // Shows that the links are found through the column taken instead; m1 was saved with a2 and
    // a1.
    EXPECT_EQ(relatedObjects(object("Memory", "m1"), "representativeAssets").size(), 2);
    link("Memory", "m1", {"a3", "a2"});
    link("Suggestion", "s1", {"a1"});
    saveReopenAndCompare();

    // The query uses the swapped names, so it would fail if opening or saving had renamed the
    // columns back. The result a3, a2 can come only from the order column, as the names would sort
    // the other way.
    EXPECT_EQ(linked(memoryTable, "ZMEMORY", "Z_2MEMORIESBEINGREPRESENTATIVE", "Z_1REPRESENTATIVEASSETS1",
                     "j.Z_FOK_1REPRESENTATIVEASSETS1"),
              (Rows{{"m1", "a3"}, {"m1", "a2"}}));
    EXPECT_EQ(linked(suggestionTable, "ZSUGGESTION", "Z_3SUGGESTIONSBEINGREPRESENTATIVE", "Z_1REPRESENTATIVEASSETS"),
              (Rows{{"s1", "a1"}}));
}

TEST_F(ClashingJoinColumns, AColumnIsNotGuessedAmongSeveral)
{
    open();
    stack.reset();
    // Leaves two columns that could stand in, with the suffixes 2 and 3, and none with the
    // expected 1. A single candidate is taken with a warning, as in the test above; with two,
    // taking either could mix up links, so opening is refused.
    store->sql(QString("ALTER TABLE %1 RENAME COLUMN Z_1REPRESENTATIVEASSETS1 TO Z_1REPRESENTATIVEASSETS2; "
                       "ALTER TABLE %1 ADD COLUMN Z_1REPRESENTATIVEASSETS3 INTEGER")
                   .arg(suggestionTable));

    EXPECT_EQ(reasonForNotOpening(), "The store cannot be opened. The table " + suggestionTable
                                         + " lacks the column Z_1REPRESENTATIVEASSETS1.");
}
