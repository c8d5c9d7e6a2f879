/*
 * Checks that editing many rows through one call on a list leaves the same result as editing their
 * objects one by one. Each scenario runs twice on a new store, once each way, and the refusal of
 * the save, the table and the state in memory are compared. Other tests look at the list way
 * alone: which objects it makes, what it announces, and what fetches and predicates see before the
 * save. Changes by another program are plain SQL on the same store, recorded in savedByOthers,
 * which a run must clear before its scenario and read after its save.
 */
#include <Persistence/predicate/NSPredicate.h>
#include <support/base/GraphSnapshot.h>
#include <support/base/TestStore.h>

namespace Testing {

using Persistence::ContextNotification;
using Persistence::ContextRef;
using Persistence::NSError;
using Persistence::NSFetchRequest;
using Persistence::NSPredicate;
using Persistence::ObjectKey;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::SaveNotification;
using Persistence::UpdatedObjects;
using Persistence::Value;

namespace {

using Rows = SqlConnection::Rows;

/// Enough rows for a change of all to be made by key.
constexpr int rowCount = 600;

/// A store of items, which it fetches before any change, since a fetch makes the objects of rows edited by key.
class FetchedStore : public TestStore {
public:
    using TestStore::TestStore;

    // The list as fetched when the store was built, whatever has happened to the rows since.
    const ObjectList& items() const { return _items; }
    /// Without making their objects: a held object is edited as an object.
    ObjectList items(int first, int last) const
    {
        // Takes row numbers from 1, both ends included: items(100, 109) gives the positions 99 to
        // 108. The tests count on the item with key k being at position k - 1.
        std::vector<int> indexes;
        for (int index = first - 1; index < last; ++index)
            indexes.push_back(index);
        return _items.objectsAt(Keel::IndexSet::fromIndexes(std::move(indexes)));
    }

protected:
    // Called by the derived constructors once their rows are inserted, as the list would not hold
    // rows added later.
    void fetchItems() { _items = fetchAll("Item"); }

private:
    ObjectList _items;
};

// Items n1 to n600 with the codes c1 to c600 and the quantities 1, 2, 3, 4, 0 in turn, so each
// quantity is held by 120 rows. All start within the rules and at Z_OPT 1, and a change of all
// quantities to 3 has 480 rows to edit.
class ItemStore : public FetchedStore {
public:
    ItemStore()
        : FetchedStore(R"(<entity name="Item">
            <attribute name="name" attributeType="String" minValueString="2" maxValueString="6"
                       regularExpressionString="n[0-9].*"/>
            <attribute name="code" optional="YES" attributeType="String"/>
            <attribute name="quantity" attributeType="Integer 32" minValueString="0" maxValueString="9"/>
            <attribute name="due" optional="YES" attributeType="Date" minDateTimeInterval="0"/>
            <attribute name="note" optional="YES" attributeType="String"/>
            <uniquenessConstraints><uniquenessConstraint><constraint value="code"/></uniquenessConstraint>
            </uniquenessConstraints>
        </entity>)")
    {
        sql(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO ZITEM (Z_PK, Z_ENT, Z_OPT, ZNAME, ZCODE, ZQUANTITY) "
                    "SELECT i, 1, 1, 'n' || i, 'c' || i, i % 5 FROM n")
                .arg(rowCount));
        fetchItems();
    }
};

/// The updated objects that nobody holds.
int updatedNotMade(const ContextRef& context)
{
    // Works from the list's size and its made objects; a walk over the list would ask for an
    // object for each row.
    const ObjectList updated = context->updatedObjects();
    return updated.size() - int(updated.madeObjects().size());
}

using Change = std::function<void(const ObjectList&, const Value&, const QString&)>;

/// The rows 20 to 26 break a rule each, as stored, or hold a text that is not UTF-8; 27 keeps them all, though SQLite
/// counts its name shorter.
void breakRulesInTheStore(const ItemStore& store)
{
    // Row 20 has seven characters where six are allowed, 21 fails the pattern, 23 is above 9, 24
    // is no integer and 25 lies before the earliest date. Row 22 takes 3 + 2 * 2 = 7 units and row
    // 27 takes 2 + 2 * 2 = 6, which still fits. Z_OPT stays as it is, so these rows do not count
    // as changed by another program when the context saves.
    store.sql("UPDATE ZITEM SET ZNAME = 'n123456' WHERE Z_PK = 20;"
              "UPDATE ZITEM SET ZNAME = 'x21' WHERE Z_PK = 21;"
              // Seven UTF-16 units, in five characters.
              "UPDATE ZITEM SET ZNAME = 'n12' || char(119070, 119070) WHERE Z_PK = 22;"
              "UPDATE ZITEM SET ZQUANTITY = 10 WHERE Z_PK = 23;"
              "UPDATE ZITEM SET ZQUANTITY = 2.5 WHERE Z_PK = 24;"
              "UPDATE ZITEM SET ZDUE = -5 WHERE Z_PK = 25;"
              "UPDATE ZITEM SET ZNAME = CAST(X'6E31FF' AS TEXT) WHERE Z_PK = 26;"
              "UPDATE ZITEM SET ZNAME = 'n1' || char(119070, 119070), ZDUE = 5 WHERE Z_PK = 27");
}

/// What another program has saved in the scenario under way: an assignment to one column, for each key.
std::vector<std::pair<int, QString>> savedByOthers;

/// Another program saves the row with the assignment, as an application does.
void otherProgramSets(const TestStore& store, const QString& assignment, int key)
{
    // Raising Z_OPT is what lets the context notice the change on its next save. The assignment
    // must name a single column, since lostValues uses the same text as a condition.
    store.sql(QString("UPDATE ZITEM SET %1, Z_OPT = Z_OPT + 1 WHERE Z_PK = %2").arg(assignment).arg(key));
    savedByOthers.emplace_back(key, assignment);
}

/// Those of the other program's values that the file has lost.
std::vector<int> lostValues(const TestStore& store)
{
    std::vector<int> lost;
    // For "ZNOTE = 'other'" on a row whose note is now NULL, the comparison gives NULL, coalesce
    // makes it 0, and the row is counted as lost. A row that is gone counts 0 and is not reported.
    for (const auto& [key, assignment] : savedByOthers) {
        // The assignment reads as a condition too, which fails where the column has become NULL.
        if (store.sql(
                QString("SELECT count(*) FROM ZITEM WHERE Z_PK = %1 AND NOT coalesce(%2, 0)").arg(key).arg(assignment))
            != SqlConnection::Rows{{0}})
            lost.push_back(key);
    }
    return lost;
}

/// What a scenario left: the refusal of its save, the graph after it, and the table.
struct Outcome {
    // Stays empty when the save throws no NSError.
    QString refusal;
    GraphDump graph;
    Rows table;
    // The keys of the rows, as lostValues returns them.
    std::vector<int> lostValues;
};

// Plays one scenario on a new store, either with one call for the list or object by object. The
// scenario gets the way of editing as a function, so its own code is the same for both and a
// difference in the outcome comes from that function.
Outcome run(const std::function<void(ItemStore&, const Change&)>& scenario, bool asList)
{
    ItemStore store;
    // The record outlives a run, and the last run's assignments would be looked for in this new
    // store.
    savedByOthers.clear();
    const Change change = [&](const ObjectList& objects, const Value& value, const QString& key) {
        if (asList) {
            store.context()->changeValue(objects, value, store.attribute("Item." + key));
            return;
        }
        for (const ObjectRef& object : objects) {
            // Leaves alone an object that has the value already, as changeValue does with rows;
            // setting it regardless could mark more objects as updated than the list way does.
            if (object->value(key) != value)
                object->setValue(value, key);
        }
    };
    scenario(store, change);
    store.context()->processPendingChanges();
    Outcome outcome;
    // A refusal is part of the outcome and does not end the run: the graph and the table are read
    // after it too.
    try {
        store.save();
    } catch (const NSError& error) {
        outcome.refusal = error.message();
    }
    outcome.graph = GraphSnapshot(store.context()).dump();
    outcome.table = store.sql("SELECT Z_PK, Z_OPT, ZNAME, ZCODE, ZQUANTITY, ZNOTE FROM ZITEM ORDER BY Z_PK");
    outcome.lostValues = lostValues(store);
    return outcome;
}

TEST(EditingRowsByKey, GivesWhatEditingEachObjectGives)
{
    using Scenario = std::function<void(ItemStore&, const Change&)>;
    // The names also serve as keys in showsLaterRows and conflicts below, so a renamed scenario
    // must be renamed there as well.
    const std::vector<std::pair<QString, Scenario>> scenarios{
        {"every row", [](ItemStore& store, const Change& change) { change(store.items(), 3, "quantity"); }},
        {"an untidy row, and a code that a new object takes",
         [](ItemStore& store, const Change& change) {
             // A name stored as bytes reads as none.
             store.sql("UPDATE ZITEM SET ZNAME = NULL WHERE Z_PK = 10; UPDATE ZITEM SET ZNAME = X'41' WHERE Z_PK = 11");
             // Position 29 is row 30, which now asks for the code that row 20 has, against the
             // uniqueness constraint.
             store.items().at(29)->setValue("c20", "code");
             change(store.items(), 3, "quantity");
         }},
        {"a held object and rows deleted by key",
         [](ItemStore& store, const Change& change) {
             const ObjectList& items = store.items();
             // Row 5, which has the quantity 0. As its object exists before the change, the new
             // value must show in it at once.
             const ObjectRef held = items.at(4);
             // The change that follows is given the whole list, these ten deleted rows included.
             store.context()->deleteObjects(store.items(100, 109));
             change(items, 3, "quantity");
             EXPECT_EQ(held->value("quantity"), Value(3));
         }},
        {"a held object whose row another program changed",
         [](ItemStore& store, const Change& change) {
             const ObjectRef held = store.items().at(31);
             // This read must come before the other program's save, so that the object knows the
             // row as it was.
             EXPECT_TRUE(held->value("note").isNil());
             otherProgramSets(store, "ZQUANTITY = 4", 32);
             change(store.items(), 3, "quantity");
             EXPECT_EQ(held->value("quantity"), Value(3));
         }},
        {"two changes, and one taken back",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 9, "quantity");
             // Zero is what every fifth of these rows has in the store, so for 80 of the 400 this
             // takes the first change back, while the others get a second value.
             change(store.items(1, 400), 0, "quantity");
             // Overlaps the previous change in the rows 300 to 400, which then carry edits of two
             // attributes.
             change(store.items(300, 600), "x", "note");
         }},
        {"another program changes another column of a row",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 3, "quantity");
             // An object made after the change would show what the other program saved.
             otherProgramSets(store, "ZNOTE = 'other'", 50);
         }},
        {"another program changes the same column",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 3, "quantity");
             // Row 51 has the quantity 1, so the change edits it. A row such as 53, which has 3
             // already, would get no edit and could not conflict.
             otherProgramSets(store, "ZQUANTITY = 4", 51);
         }},
        {"another program deletes a row before the change",
         [](ItemStore& store, const Change& change) {
             // The list was fetched before this, so the change is asked to edit a row that is no
             // longer in the table.
             store.sql("DELETE FROM ZITEM WHERE Z_PK = 60");
             change(store.items(), 3, "quantity");
         }},
        {"another program deletes a row after the change",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 3, "quantity");
             store.sql("DELETE FROM ZITEM WHERE Z_PK = 61");
         }},
        {"Reload before any save",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 3, "quantity");
             otherProgramSets(store, "ZNAME = 'other'", 70);
             store.sql("DELETE FROM ZITEM WHERE Z_PK = 71");
             // The context takes in the other program's rows and keeps its own edits, so the save
             // that follows must not report a conflict. The name 'other' still breaks the pattern
             // for names.
             store.context()->refreshAllObjects();
         }},
        {"Reload after a refused save",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 3, "quantity");
             otherProgramSets(store, "ZNAME = 'other'", 72);
             // Row 72 was changed after the edit, so this save must fail; the Reload then has to
             // clear the conflict for the save in run.
             EXPECT_THROW(store.save(), NSError);
             store.context()->refreshAllObjects();
         }},
        {"a second change of some after Reload",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 3, "quantity");
             otherProgramSets(store, "ZNAME = 'other'", 73);
             store.context()->refreshAllObjects();
             // Some of these rows have 4 in the store, such as row 4, so this takes their earlier
             // edit back on rows that were just read again.
             change(store.items(1, 300), 4, "quantity");
             change(store.items(250, 350), "x", "note");
         }},
        {"two conflicts, and Reload after each",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 3, "quantity");
             otherProgramSets(store, "ZNAME = 'other'", 74);
             EXPECT_THROW(store.save(), NSError);
             store.context()->refreshAllObjects();
             // A second row changes after the first Reload, so that the context must notice a
             // conflict again and not rely on what it learned from the first.
             otherProgramSets(store, "ZNOTE = 'other'", 75);
             EXPECT_THROW(store.save(), NSError);
             store.context()->refreshAllObjects();
         }},
        {"a row read ahead before another program changed it",
         [](ItemStore& store, const Change& change) {
             // A walk through the list reads the rows ahead into the cache, and shows them as they were then.
             for (int index = 50; index < 60; ++index)
                 EXPECT_TRUE(store.items().at(index)->value("note").isNil());
             // Row 57 is at position 56, one of the ten that the loop has just read.
             otherProgramSets(store, "ZNOTE = 'other'", 57);
             change(store.items(), 3, "quantity");
             // The object still shows the note as it was read ahead, though the file has 'other'
             // by now. The save has to be refused, or "typed" would replace a text that the user
             // of this context has not seen.
             const ObjectRef item = store.items().at(56);
             EXPECT_TRUE(item->value("note").isNil());
             item->setValue("typed", "note");
         }},
        {"an object made after the change",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 3, "quantity");
             // Row 7 had 2 in the store. Its object is made only now, and must show the edit that
             // its row was given by key and count as updated.
             const ObjectRef item = store.items().at(6);
             EXPECT_TRUE(item->isUpdated());
             EXPECT_EQ(item->value("quantity"), Value(3));
             item->setValue("y", "note");
         }},
        {"an object made after another program changed its row, and edited",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 3, "quantity");
             otherProgramSets(store, "ZNOTE = 'other'", 14);
             // Row 14 now has an edit by key, a newer version in the file and an edit of its own
             // object.
             store.items().at(13)->setValue("z", "code");
         }},
        {"an object made after the change and deleted, whose row another program changed",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 3, "quantity");
             // Row 9 is deleted with its edit still unsaved, and the other program changes it only
             // afterwards, so the delete itself has to be refused.
             store.context()->deleteObject(store.items().at(8));
             otherProgramSets(store, "ZNOTE = 'other'", 9);
         }},
        {"an object made after the change, and its changes discarded",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 3, "quantity");
             const ObjectRef item = store.items().at(11);
             // Discarding must also drop the edit that the row was given by key: the object goes
             // back to 2, the quantity stored for row 12.
             store.context()->refresh(item, Persistence::NSManagedObjectContext::UnsavedChanges::Discard);
             EXPECT_FALSE(item->isUpdated());
             EXPECT_EQ(item->value("quantity"), Value(12 % 5));
         }},
        {"stored values that break the rules of other attributes",
         [](ItemStore& store, const Change& change) {
             breakRulesInTheStore(store);
             // The change is to the note, which has no rule, so a refusal can come only from what
             // the rows held before.
             change(store.items(), "x", "note");
         }},
        {"a value that breaks a rule",
         [](ItemStore& store, const Change& change) { change(store.items(), -1, "quantity"); }},
        {"a code, under a constraint",
         [](ItemStore& store, const Change& change) { change(store.items(1, 300), "same", "code"); }},
        {"rows deleted after the change",
         [](ItemStore& store, const Change& change) {
             change(store.items(), 3, "quantity");
             // These hundred rows have unsaved edits in part, which must not bring them back or
             // stop the delete.
             store.context()->deleteObjects(store.items(200, 299));
         }},
    };
    // After a refused save, an object made for a row that the change set by key shows what the other program saved
    // since, where one made by the change shows the row as it read it. Only the files must agree there.
    const std::set<QString> showsLaterRows{"another program changes another column of a row",
                                           "another program deletes a row after the change",
                                           "an object made after another program changed its row, and edited"};
    // A delete over another program's change loses nothing that the file could show, so these say that it is refused.
    const std::set<QString> conflicts{"another program changes another column of a row",
                                      "another program changes the same column",
                                      "a row read ahead before another program changed it",
                                      "a held object whose row another program changed",
                                      "an object made after another program changed its row, and edited",
                                      "an object made after the change and deleted, whose row another program changed"};
    // The object by object run is the measure, and the list run must match it. Refusals are
    // compared as whole messages, so both ways must also name the same row and reason.
    for (const auto& [name, scenario] : scenarios) {
        SCOPED_TRACE(name.toStdString());
        const Outcome oneByOne = run(scenario, false);
        const Outcome asList = run(scenario, true);
        EXPECT_EQ(asList.refusal, oneByOne.refusal);
        // Holds in both directions: a scenario outside the set may be refused for another reason,
        // but not with this text. The list run needs no check of its own, as its refusal has just
        // been compared.
        EXPECT_EQ(oneByOne.refusal.contains("Another program has changed"), conflicts.contains(name));
        if (!showsLaterRows.contains(name)) {
            EXPECT_EQ(asList.graph.firstDifferenceFrom(oneByOne.graph), std::nullopt);
        }
        EXPECT_EQ(asList.table, oneByOne.table);
        // Nothing writes over another program's change unseen.
        EXPECT_EQ(oneByOne.lostValues, std::vector<int>());
        EXPECT_EQ(asList.lostValues, std::vector<int>());
    }
}

TEST(EditingRowsByKey, MakesNoObjectsAndAnnouncesTheRows)
{
    ItemStore store;
    const ContextRef& context = store.context();
    // The callback writes into this variable, which is declared before the subscription so that it
    // lives longer.
    UpdatedObjects announced;
    const auto subscription = context->didChangeObjects().subscribe(
        [&](const ContextNotification& notification) { announced = notification.updatedObjects; });
    const ObjectList items = store.items();
    const auto* quantity = store.attribute("Item.quantity");
    context->changeValue(items, 3, quantity);
    context->processPendingChanges();

    // A fifth of the rows held 3 already.
    ASSERT_EQ(announced.groups.size(), 1);
    EXPECT_EQ(announced.objects.size(), rowCount * 4 / 5);
    EXPECT_EQ(announced.groups.front().positions.count(), rowCount * 4 / 5);
    EXPECT_EQ(announced.groups.front().properties, (std::vector<const NSPropertyDescription*>{quantity}));
    EXPECT_EQ(context->updatedObjects(), announced.objects);
    EXPECT_EQ(updatedNotMade(context), rowCount * 4 / 5);
    // Rows edited by key are updated but need no check as objects, since no object was made for
    // them and their stored values keep the rules.
    EXPECT_TRUE(context->updatedObjectsToCheck().empty());
    EXPECT_TRUE(context->hasChanges());
    const auto held = context->heldValues(items);
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.front().attribute, quantity);
    EXPECT_EQ(held.front().value, Value(3));
    // The positions count within the list that was passed to heldValues, so they must be applied
    // to that same list.
    EXPECT_EQ(items.objectsAt(held.front().positions), announced.objects);

    // The rows that hold 3 in the store agree on it, and the edited rows count only where they have no edit.
    store.sql("UPDATE ZITEM SET ZNOTE = 'x' WHERE Z_PK % 5 = 1");
    // One answer for each attribute, in the order given. The 120 rows without an edit all have the
    // quantity 3; the notes are 'x' on the rows 1, 6, 11 and so on but NULL on others; the codes
    // all differ.
    const auto agree = context->storedValuesAgree(
        items, {store.attribute("Item.quantity"), store.attribute("Item.note"), store.attribute("Item.code")});
    EXPECT_EQ(agree, (std::vector<bool>{true, false, false}));

    EXPECT_EQ(updatedNotMade(context), rowCount * 4 / 5);
    // The SQL above changed notes without raising Z_OPT, so the save finds no conflict.
    store.save();
    // Only the 480 edited rows go to version 2; those that had 3 already are not written.
    EXPECT_EQ(store.sql("SELECT count(*) FROM ZITEM WHERE ZQUANTITY = 3 AND Z_OPT = 2"), (Rows{{rowCount * 4 / 5}}));
}

TEST(EditingRowsByKey, HoldsTheValuesOfMadeObjectsAsOfOthers)
{
    ItemStore store;
    const ContextRef& context = store.context();
    const ObjectList items = store.items();
    const auto* quantity = store.attribute("Item.quantity");
    context->changeValue(items, 3, quantity);
    // p2 is made later and reads what the rows share; p7 is edited as an object since, and holds its own.
    const ObjectRef made = items.at(1);
    const ObjectRef own = items.at(6);
    own->setValue(4, quantity);
    EXPECT_EQ(made->value(quantity), Value(3));
    EXPECT_TRUE(made->isUpdated());
    // Being made is not enough to need a check: p2 only shows the shared edit, while p7 was set as
    // an object.
    EXPECT_EQ(context->updatedObjectsToCheck(), Persistence::ObjectSet{own});

    std::map<int, Keel::IndexSet> positionsByValue;
    // One group comes for each value, whether its rows share the edit or an object has its own. A
    // value that is no integer would land under -1 and make the count of groups wrong.
    for (const auto& [attribute, value, positions] : context->heldValues(items)) {
        EXPECT_EQ(attribute, quantity);
        positionsByValue.emplace(int(value.toInteger().value_or(-1)), positions);
    }
    // Has to come before the lookups, as operator[] would add an empty set for a missing value.
    ASSERT_EQ(positionsByValue.size(), 2);
    EXPECT_EQ(positionsByValue[4], Keel::IndexSet{6});
    // The 480 edited rows without p7, which has left the shared group.
    EXPECT_EQ(positionsByValue[3].count(), rowCount * 4 / 5 - 1);
    EXPECT_TRUE(positionsByValue[3].contains(1));
    EXPECT_FALSE(positionsByValue[3].contains(6));

    store.save();
    EXPECT_EQ(store.sql("SELECT ZQUANTITY FROM ZITEM WHERE Z_PK IN (2, 7) ORDER BY Z_PK"), (Rows{{3}, {4}}));
}

TEST(EditingRowsByKey, ChecksTheRulesOfTheOtherAttributesInTheStore)
{
    ItemStore store;
    breakRulesInTheStore(store);
    const ContextRef& context = store.context();
    context->changeValue(store.items(), "x", store.attribute("Item.note"));
    // The rows that break a bound, or may, are set as objects; a pattern is matched by the save.
    EXPECT_EQ(updatedNotMade(context), rowCount - 6);
    // Gives the names in sorted order, so that the order of the set does not matter. It is called
    // before and after the refused save, which must not change the answer.
    const auto made = [&] {
        std::vector<QString> names;
        for (const ObjectRef& object : context->updatedObjectsToCheck())
            names.push_back(object->objectID().uriRepresentation().fileName());
        std::ranges::sort(names);
        return names;
    };
    // p21 is missing because only its pattern fails, and p27 because its six units fit. p22 is
    // here although SQLite counts five characters in it.
    EXPECT_EQ(made(), (std::vector<QString>{"p20", "p22", "p23", "p24", "p25", "p26"}));
    try {
        store.save();
        // Reached only if the save goes through, in which case the check in the catch block would
        // not run.
        ADD_FAILURE() << "saved";
    } catch (const NSError& error) {
        // The refusal must name p21, the one bad row that was not set as an object, so the pattern
        // was checked during the save.
        EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("Item/p21: “name”"));
    }
    // The row is checked as an object, and keeps sharing its edits.
    EXPECT_EQ(made(), (std::vector<QString>{"p20", "p22", "p23", "p24", "p25", "p26"}));
}

TEST(EditingRowsByKey, EditsTheRowsOfSubEntitiesWithTheRulesOfEach)
{
    // Books and discs share their parent's table, alternately; a disc's label must be short.
    const auto run = [](bool asList) {
        // The edited attribute belongs to the abstract parent, while the rule on the label applies
        // to discs alone. Each call builds its own store, so the two ways start from equal rows.
        TestStore store(R"(<entity name="Medium" isAbstract="YES">
                <attribute name="quantity" optional="YES" attributeType="Integer 32" maxValueString="9"/>
            </entity>
            <entity name="Book" parentEntity="Medium">
                <attribute name="title" optional="YES" attributeType="String"/>
            </entity>
            <entity name="Disc" parentEntity="Medium">
                <attribute name="label" optional="YES" attributeType="String" maxValueString="3"/>
            </entity>)");
        // Odd keys are books and even keys discs. Z_ENT is looked up by name, so the rows do not
        // depend on the order in which the entities were numbered. Row 8 has a label of four
        // characters where three are allowed.
        store.sql(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO ZMEDIUM (Z_PK, Z_ENT, Z_OPT, ZLABEL) "
                          "SELECT i, (SELECT Z_ENT FROM Z_PRIMARYKEY WHERE Z_NAME = iif(i % 2, 'Book', 'Disc')), 1, "
                          "iif(i = 8, 'long', NULL) FROM n")
                      .arg(rowCount));
        const ObjectList media = store.fetchAll("Medium");
        if (asList) {
            store.context()->changeValue(media, 5, store.attribute("Medium.quantity"));
            // All but the disc whose label is too long.
            EXPECT_EQ(updatedNotMade(store.context()), rowCount - 1);
        } else {
            for (const ObjectRef& medium : media)
                medium->setValue(5, "quantity");
        }
        QString refusal;
        // Row 8 makes this first save fail; its message is what the lambda returns as the refusal.
        try {
            store.save();
        } catch (const NSError& error) {
            refusal = error.message();
        }
        // With a short label in place of "long" the second save has to go through, as an NSError
        // here would leave the lambda and fail the test.
        store.find("Disc.label", "long")->setValue("ok", "label");
        store.save();
        return std::pair(refusal, store.sql("SELECT Z_PK, Z_ENT, Z_OPT, ZQUANTITY, ZLABEL FROM ZMEDIUM ORDER BY Z_PK"));
    };
    const auto asList = run(true);
    EXPECT_THAT(asList.first.toStdString(), testing::HasSubstr("Disc/p8"));
    // Compares the refusal and the final table, versions included, so the refused save must not
    // have raised any Z_OPT in one way only.
    EXPECT_EQ(asList, run(false));
}

TEST(EditingRowsByKey, SavesWithoutMakingObjects)
{
    ItemStore store;
    const ContextRef& context = store.context();
    context->changeValue(store.items(), 3, store.attribute("Item.quantity"));
    // Of these 300 rows, 240 have an edited quantity already and 60 had 3 in the store, so this
    // adds 60 to the 480 updated rows.
    context->changeValue(store.items(1, 300), "x", store.attribute("Item.note"));
    std::vector<ObjectKey> saved;
    const auto subscription = context->didSaveObjects().subscribe([&](const SaveNotification& notification) {
        EXPECT_EQ(notification.savedObjects.size(), rowCount * 4 / 5 + 60);
    });
    store.save();
    EXPECT_FALSE(context->hasChanges());
    EXPECT_EQ(store.sql("SELECT count(*) FROM ZITEM WHERE ZQUANTITY = 3"), (Rows{{rowCount}}));
    // The version is 2 on all 300, so a row with edits of two attributes is still saved once.
    EXPECT_EQ(store.sql("SELECT count(*) FROM ZITEM WHERE ZNOTE = 'x' AND Z_OPT = 2"), (Rows{{300}}));
}

TEST(EditingRowsByKey, FetchesSeeTheGivenValues)
{
    ItemStore store;
    const ContextRef& context = store.context();
    context->changeValue(store.items(), 3, store.attribute("Item.quantity"));
    // Takes the sort key as well, since a fetch can depend on an edited attribute through its
    // order as well as through its predicate.
    const auto fetch = [&](const QString& format, const QString& sortKey = "name") {
        NSFetchRequest request{.entity = store.entity("Item"), .predicate = NSPredicate::withFormat(format)};
        request.sortDescriptors = {{sortKey, true}};
        return context->fetch(request).size();
    };

    // A fetch that looks at no given value reads the rows as they are stored.
    EXPECT_EQ(fetch("name BEGINSWITH 'n1'"), 111);
    EXPECT_EQ(fetch("code != nil", "code"), rowCount);
    EXPECT_EQ(updatedNotMade(context), rowCount * 4 / 5);

    // The file has 3 in only 120 rows until the save, so the other 480 must be found by their
    // edits.
    EXPECT_EQ(fetch("quantity == 3"), rowCount);
    // The predicate reads no edited attribute here, but the sort key does.
    EXPECT_EQ(fetch("note == nil", "quantity"), rowCount);
    // The 120 rows that have 4 in the file must not be found, as all of them were edited to 3.
    EXPECT_EQ(fetch("quantity == 4"), 0);
    // The objects read the edits that the rows share, which stay as they were.
    EXPECT_EQ(updatedNotMade(context), rowCount * 4 / 5);
}

/// Two shelves: the first holds the items up to 590, the second the rest.
class ShelfStore : public FetchedStore {
public:
    // Leaves ten items on the second shelf, so a removal of the whole list always includes some
    // that are not members.
    static constexpr int firstShelfSize = 590;

    ShelfStore()
        : FetchedStore(R"(<entity name="Item">
            <attribute name="name" optional="YES" attributeType="String"/>
            <relationship name="shelf" optional="YES" destinationEntity="Shelf" inverseName="items"/>
        </entity>
        <entity name="Shelf">
            <attribute name="name" optional="YES" attributeType="String"/>
            <relationship name="items" optional="YES" toMany="YES" destinationEntity="Item" inverseName="shelf"/>
        </entity>)")
    {
        // The link is stored in ZSHELF on the item, so taking a member off a shelf is an edit of
        // the item's row, and this is what can be done by key.
        sql(QString("INSERT INTO ZSHELF (Z_PK, Z_ENT, Z_OPT, ZNAME) VALUES (1, 2, 1, 'first'), (2, 2, 1, 'second');"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO ZITEM (Z_PK, Z_ENT, Z_OPT, ZNAME, ZSHELF) "
                    "SELECT i, 1, 1, 'n' || i, iif(i <= %2, 1, 2) FROM n")
                .arg(rowCount)
                .arg(firstShelfSize));
        fetchItems();
    }

    ObjectRef shelf() const { return find("Shelf.name", "first"); }
};

/// Takes the items off the first shelf, at once or one by one.
using Removal = std::function<void(const ObjectList&)>;

struct ShelfOutcome {
    QString refusal;
    Rows table;
    // The first shelf's members as the context counts them after the save, which can differ from
    // the table when the save was refused.
    std::optional<int> members;
    std::vector<int> lostValues;
};

// The counterpart of run for a relationship: the same order of scenario, pending changes, save and
// reading, but with the count of members in place of a dump of the graph.
ShelfOutcome runOnShelf(const std::function<void(ShelfStore&, const Removal&)>& scenario, bool asList)
{
    ShelfStore store;
    // Shared with the item scenarios, so it must be emptied here as well.
    savedByOthers.clear();
    const auto* items = store.relationship("Shelf.items");
    // Unlike the change of values, neither way skips anything here: items that are not on the
    // shelf are passed on too, and removing them must have no effect.
    const Removal remove = [&](const ObjectList& objects) {
        if (asList) {
            store.shelf()->removeObjects(objects, items);
            return;
        }
        for (const ObjectRef& object : objects)
            store.shelf()->removeObject(object, items);
    };
    scenario(store, remove);
    store.context()->processPendingChanges();
    ShelfOutcome outcome;
    try {
        store.save();
    } catch (const NSError& error) {
        outcome.refusal = error.message();
    }
    outcome.table = store.sql("SELECT Z_PK, Z_OPT, ZNAME, ZSHELF FROM ZITEM ORDER BY Z_PK");
    outcome.members = store.shelf()->count(items);
    outcome.lostValues = lostValues(store);
    return outcome;
}

TEST(UnlinkingRowsByKey, GivesWhatRemovingEachObjectGives)
{
    using Scenario = std::function<void(ShelfStore&, const Removal&)>;
    const std::vector<std::pair<QString, Scenario>> scenarios{
        {"every item, members or not", [](ShelfStore& store, const Removal& remove) { remove(store.items()); }},
        {"another program changes another column of a member",
         [](ShelfStore& store, const Removal& remove) {
             remove(store.items());
             otherProgramSets(store, "ZNAME = 'other'", 50);
         }},
        {"another program moves a member to the other shelf",
         [](ShelfStore& store, const Removal& remove) {
             remove(store.items());
             // Both the context and the other program give ZSHELF a new value. If the save wrote
             // NULL over the 2, lostValues would report row 51.
             otherProgramSets(store, "ZSHELF = 2", 51);
         }},
        {"another program deletes a member",
         [](ShelfStore& store, const Removal& remove) {
             remove(store.items());
             store.sql("DELETE FROM ZITEM WHERE Z_PK = 52");
         }},
        {"Reload after a refused save",
         [](ShelfStore& store, const Removal& remove) {
             remove(store.items());
             otherProgramSets(store, "ZNAME = 'other'", 53);
             EXPECT_THROW(store.save(), NSError);
             store.context()->refreshAllObjects();
         }},
        {"Reload before any save",
         [](ShelfStore& store, const Removal& remove) {
             remove(store.items(1, 400));
             otherProgramSets(store, "ZNAME = 'other'", 54);
             // Seen on Reload, where the edits stay on the rows as they are now.
             store.sql("UPDATE ZITEM SET ZSHELF = 2, Z_OPT = Z_OPT + 1 WHERE Z_PK = 55");
             // Row 55 was moved by SQL that is not recorded in savedByOthers: the context reads
             // the move here, so an edit that replaces it afterwards is no loss.
             store.context()->refreshAllObjects();
             // Starts with rows that were removed already, goes on to members, and ends with the
             // ten items of the other shelf.
             remove(store.items(300, 600));
         }},
        {"a row read ahead before another program changed it",
         [](ShelfStore& store, const Removal& remove) {
             for (int index = 50; index < 60; ++index)
                 EXPECT_EQ(store.items().at(index)->value("name"), Value(QString("n%1").arg(index + 1)));
             // Row 57 was read in the loop above, at position 56, so the removal starts from a
             // version that the file no longer has.
             otherProgramSets(store, "ZNAME = 'other'", 57);
             remove(store.items());
         }},
        {"an object made after it",
         [](ShelfStore& store, const Removal& remove) {
             remove(store.items(1, 400));
             // Made after the removal, the object of row 7 must show no shelf, and its new name is
             // then saved together with that edit.
             const ObjectRef item = store.items().at(6);
             EXPECT_TRUE(item->value("shelf").isNil());
             item->setValue("typed", "name");
         }},
        {"a value given by key before, and a held member",
         [](ShelfStore& store, const Removal& remove) {
             // The rows 1 to 400 end up with two edits by key, a name and a removed shelf, and the
             // rest with the name alone. Row 10 has an object between the two steps.
             store.context()->changeValue(store.items(), "x", store.attribute("Item.name"));
             const ObjectRef held = store.items().at(9);
             remove(store.items(1, 400));
             EXPECT_TRUE(held->value("shelf").isNil());
         }},
        {"twice, the second time none",
         [](ShelfStore& store, const Removal& remove) {
             remove(store.items(1, 300));
             // The rows 1 to 300 are no longer members by now, so only 301 to 590 are left to
             // remove.
             remove(store.items());
         }},
    };
    for (const auto& [name, scenario] : scenarios) {
        SCOPED_TRACE(name.toStdString());
        const ShelfOutcome oneByOne = runOnShelf(scenario, false);
        // Each way gets its own store, so the removals of the first run cannot be seen in the
        // second.
        const ShelfOutcome asList = runOnShelf(scenario, true);
        EXPECT_EQ(asList.refusal, oneByOne.refusal);
        EXPECT_EQ(asList.table, oneByOne.table);
        EXPECT_EQ(asList.members, oneByOne.members);
        // Nothing writes over another program's change unseen.
        EXPECT_EQ(oneByOne.lostValues, std::vector<int>());
        EXPECT_EQ(asList.lostValues, std::vector<int>());
    }
}

TEST(UnlinkingRowsByKey, MakesNoObjectsAndAnnouncesTheRows)
{
    ShelfStore store;
    const ContextRef& context = store.context();
    UpdatedObjects announced;
    const auto subscription = context->didChangeObjects().subscribe(
        [&](const ContextNotification& notification) { announced = notification.updatedObjects; });
    const ObjectRef shelf = store.shelf();
    shelf->removeObjects(store.items(), store.relationship("Shelf.items"));
    context->processPendingChanges();

    // The shelf was changed as an object, while its former members were edited as rows and need no
    // check.
    EXPECT_EQ(context->updatedObjectsToCheck(), Persistence::ObjectSet{shelf});
    EXPECT_EQ(updatedNotMade(context), ShelfStore::firstShelfSize);
    // The shelf is announced together with its 590 former members; the ten items of the other
    // shelf are not.
    EXPECT_EQ(announced.objects.size(), ShelfStore::firstShelfSize + 1);
    EXPECT_EQ(shelf->count(store.relationship("Shelf.items")), 0);

    // One row answers for all that were edited alike, where the predicate reads only what they were given.
    const auto onShelf = NSPredicate::withFormat("shelf == %@", {shelf});
    // Gives the positions for which the predicate is known to hold or to fail. The shelf itself is
    // among the 591 objects but in neither set, so the fails are 590.
    const auto answers = context->answersWithoutObjects(*onShelf, announced.objects);
    EXPECT_TRUE(answers.holds.isEmpty());
    EXPECT_EQ(answers.fails.count(), ShelfStore::firstShelfSize);
    EXPECT_EQ(updatedNotMade(context), ShelfStore::firstShelfSize);
    // Each format needs more than the edit gave: the first also reads the stored name, the second
    // asks which object it is. Both sets stay empty then, which means undecided and not false.
    for (const QString format : {"shelf == %@ AND name != nil", "SELF IN %@"}) {
        const auto read =
            NSPredicate::withFormat(format, {format.startsWith("SELF") ? Value(store.items()) : Value(shelf)});
        const auto none = context->answersWithoutObjects(*read, announced.objects);
        EXPECT_TRUE(none.holds.isEmpty() && none.fails.isEmpty()) << format.toStdString();
    }

    // A fetch that looks at the shelf sees the members gone.
    NSFetchRequest request{.entity = store.entity("Item"), .predicate = NSPredicate::withFormat("shelf == nil")};
    // No item in the file is without a shelf yet, so all 590 must come from the unsaved edits.
    EXPECT_EQ(context->fetch(request).size(), ShelfStore::firstShelfSize);
    store.save();
    // The ten items of the second shelf keep their link, and the 590 others are saved once each.
    EXPECT_EQ(store.sql("SELECT count(*) FROM ZITEM WHERE ZSHELF IS NULL AND Z_OPT = 2"),
              (Rows{{ShelfStore::firstShelfSize}}));
}

} // namespace

} // namespace Testing
