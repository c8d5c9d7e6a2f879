/*
 * Checks how a list of objects is brought up to date after changes in the context: changeDiff
 * gives the resulting list with its deletions, insertions and reloads, and orderedDifference gives
 * the positions that turn one order into another. The ChangeDiff fixture keeps objects under
 * single letters, so a list can be written as a string such as ABCD. Deletions count positions in
 * the old list, insertions and reloads in the new one. The last test does without the fixture and
 * edits 600 rows at once.
 */
#include "Requests.h"

#include <OrvKit/RelatedValue.h>
#include <OrvUIObjectsCore/ChangeDiff.h>
#include <OrvUIObjectsCore/OrderedDifference.h>

namespace OrvUIObjects {
using OrvUIObjectsCore::changeDiff;
using OrvUIObjectsCore::orderedDifference;
using OrvUIObjectsCore::ReloadInstruction;
using OrvUIObjectsCore::UiInstructions;
using Persistence::NSAttributeDescription;
using Persistence::NSPredicate;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::ObjectSet;
using Persistence::UpdatedObjects;
using Testing::TestStore;

namespace {

class ChangeDiff : public testing::Test {
protected:
    ChangeDiff()
    {
        // Each object has its letter as its title, so predicates can pick it out by that.
        for (const QChar letter : QString("ABCDE"))
            objects[letter] = store.insert("Item", {{"title", QString(letter)}});
        store.save();
    }

    ObjectList list(const QString& letters)
    {
        ObjectList listed;
        // at throws for an unknown letter, so a typing mistake can't add a null object.
        for (const QChar letter : letters)
            listed.append(objects.at(letter));
        return listed;
    }

    ObjectSet set(const QString& letters) { return OrvKit::asManagedObjects(list(letters)); }

    UpdatedObjects updates(const QString& letters) { return UpdatedObjects::of({{list(letters), {title}}}); }

    UiInstructions diff(const QString& letters, const CoreDataChanges& changes, const QString& predicate)
    {
        return changeDiff(list(letters), changes, store.entity("Item"), NSPredicate::withFormat(predicate));
    }

    // Part inherits from Item and so belongs in a list of items, while Other has nothing to do
    // with it.
    TestStore store{R"(<entity name="Item"><attribute name="title" optional="YES" attributeType="String"/></entity>
                       <entity name="Part" parentEntity="Item"/><entity name="Other"/>)"};
    const NSAttributeDescription* title = store.attribute("Item.title");
    std::map<QChar, ObjectRef> objects;
};

TEST_F(ChangeDiff, RemovesAtOldPositionsAndAppendsAndReloadsAtNewOnes)
{
    objects['P'] = store.insert("Part", {{"title", "P"}});
    objects['O'] = store.insert("Other");

    // A is deleted and B no longer matches, which removes old positions 0 and 1. P is new, and E
    // was updated and matches without being listed, so they follow C and D at 2 and 3. O is of
    // another entity and stays out.
    const auto result = diff("ABCD", {set("PO"), list("A"), updates("BCDE"), set("D")}, "title != 'B'");

    EXPECT_EQ(result.resultingObjects, list("CDPE"));
    EXPECT_EQ(result.deletions, (Keel::IndexSet{0, 1}));
    EXPECT_EQ(result.insertions, (Keel::IndexSet{2, 3}));
    // D was refreshed as a whole, so position 1 is reloaded with no properties named. C and D, at
    // 0 and 1, were updated in their title only.
    EXPECT_EQ(result.reloads, (std::vector<ReloadInstruction>{{{1}, {}}, {{0, 1}, {title}}}));
    EXPECT_THAT(result.reloads.back().attributes(), ElementsAre(title));
    EXPECT_THAT(result.reloads.back().relationships(), IsEmpty());
}

TEST_F(ChangeDiff, ListsNoObjectTwiceAndADeletedOneNever)
{
    // E is deleted in the context, but the changes below report it only as updated. It must not be
    // listed even so.
    store.context()->deleteObject(objects['E']);
    // A is reported as inserted though already listed, and C as both inserted and updated; each
    // appears once. B and D are both deleted and updated, and the deletion wins.
    const auto result = diff("AB", {set("AC"), list("BD"), updates("BCDE"), {}}, "TRUEPREDICATE");

    EXPECT_EQ(result.resultingObjects, list("AC"));
    EXPECT_EQ(result.deletions, Keel::IndexSet{1});
    EXPECT_EQ(result.insertions, Keel::IndexSet{1});
}

TEST_F(ChangeDiff, LeavesObjectsWhereTheyAreWhenThePredicateThrows)
{
    // The variable has no value, so evaluating the predicate throws. C and D are then not added,
    // and A stays although it was updated.
    EXPECT_EQ(diff("AB", {set("C"), {}, updates("AD"), {}}, "title == $UNBOUND").resultingObjects, list("AB"));
}

TEST_F(ChangeDiff, OrderedDifferenceIsTheShortest)
{
    // A move is one deletion and one insertion: from ABCDE to ADBCE, D leaves old position 3 and
    // enters new position 1. Taking out B and C instead would cost two of each.
    const struct {
        QString before, after;
        Keel::IndexSet deletions, insertions;
    } cases[] = {
        {"ABC", "BCA", {0}, {2}},     {"ABC", "CAB", {2}, {0}},     {"AB", "ABC", {}, {2}}, {"AB", "", {0, 1}, {}},
        {"ABCDE", "ADBCE", {3}, {1}}, {"ABCD", "EBD", {0, 2}, {0}}, {"AB", "AB", {}, {}},
    };
    for (const auto& [before, after, deletions, insertions] : cases) {
        const auto result = orderedDifference(list(before), list(after));
        EXPECT_EQ(result.deletions, deletions) << (before + " " + after).toStdString();
        EXPECT_EQ(result.insertions, insertions) << (before + " " + after).toStdString();
    }
}

TEST(ChangeDiffOfRowsEditedByKey, AsksTheContextWhetherTheyStillBelong)
{
    TestStore store(R"(<entity name="Item"><attribute name="title" optional="YES" attributeType="String"/></entity>)");
    // The query counts from 1 to 600 and writes a row for each straight into the table, so no
    // objects are made for them here.
    store.sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
              "INSERT INTO ZITEM (Z_PK, Z_ENT, Z_OPT, ZTITLE) SELECT i, 1, 1, 'a' FROM n");
    const ObjectList items = store.fetchAll("Item");
    // Held, and given the value with the others.
    const ObjectRef held = items.at(0);
    const NSAttributeDescription* title = store.attribute("Item.title");
    // Changes the whole list in the context, and no save follows. held must see the new value too.
    store.context()->changeValue(items, "b", title);
    ASSERT_TRUE(store.context()->updatedObjectsToCheck().empty());
    ASSERT_EQ(held->value(title), Value("b"));
    const CoreDataChanges changes({}, {}, UpdatedObjects::of({{store.context()->updatedObjects(), {title}}}), {});

    // All 600 rows have b by now, so a filter for the old value has to let every one go.
    const auto leaving = changeDiff(items, changes, store.entity("Item"), NSPredicate::withFormat("title == 'a'"));
    EXPECT_EQ(leaving.deletions.count(), 600);
    EXPECT_TRUE(leaving.resultingObjects.isEmpty());
    // One of the rows answered for the others, none of which is held.
    EXPECT_EQ(store.context()->updatedObjects().madeObjects().size(), 1);

    // The same changes with a filter for the new value must remove nothing and keep the order.
    const auto staying = changeDiff(items, changes, store.entity("Item"), NSPredicate::withFormat("title == 'b'"));
    EXPECT_TRUE(staying.deletions.isEmpty());
    EXPECT_EQ(staying.resultingObjects, items);
}

} // namespace
} // namespace OrvUIObjects
