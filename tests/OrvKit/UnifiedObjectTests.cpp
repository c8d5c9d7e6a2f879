/*
 * Checks how the values, counts, errors and state of a selection of objects merge into one unified
 * object, which gives a value where all of them agree and multipleValues where they do not. The
 * first tests use a few books of a sample store. The later ones use 1500 items, whose stored rows,
 * unsaved changes, insertions and deletions must all be taken into account. The last of these
 * hands each unified object back as the starting point for the next, and compares the result after
 * every announced change with one made from nothing.
 */
#include <OrvKit/UnifiedObject.h>
#include <OrvKit/UnifiedPropertyValue.h>
#include <support/base/SampleStore.h>

#include <gmock/gmock.h>

using OrvKit::ObjectValue;
using OrvKit::State;
using OrvKit::UnifiedCount;
using OrvKit::unifiedObject;
using OrvKit::UnifiedObjectRef;
using OrvKit::UnifiedPropertyValue;
using OrvKit::UnifiedState;
using OrvKit::UnifiedValue;
using Persistence::ContextNotification;
using Persistence::NSManagedObjectContext;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::Value;
using Testing::SampleStore;
using Testing::TestStore;

namespace {

// The store is declared before the books, since their initializers fetch from it.
class Unifying : public testing::Test {
protected:
    UnifiedObjectRef unify(const ObjectList& books) const { return unifiedObject(store.entity("Book"), books); }

    SampleStore store;
    ObjectRef saltRoad = store.book("The Salt Road");
    ObjectRef tides = store.book("A Map of Tides");
    ObjectRef notes = store.book("Field Notes");
};

} // namespace

TEST_F(Unifying, OneObjectGivesItsOwnValuesAndCountsAsTheyWere)
{
    // The unified object is made before the edit and keeps what it read then: pages stays 204 and
    // the state neutral, although the book now says 1.
    const auto unified = unifiedObject(store.entity("Book"), tides);
    tides->setValue(1, "pages");

    EXPECT_EQ(unified->unifiedValue(store.attribute("Book.pages")), UnifiedValue(ObjectValue::integer(204)));
    // A missing value keeps the type of its attribute, so an empty link is an empty URI and not
    // just nothing.
    EXPECT_EQ(unified->unifiedValue("link"), UnifiedValue(ObjectValue::uri({})));
    EXPECT_EQ(unified->unifiedCount(store.relationship("Book.genres")), UnifiedCount(1));
    // No count at all and a count of zero are different answers: publisher gives nullopt,
    // bySameAuthor gives 0.
    EXPECT_EQ(unified->unifiedCount("publisher"), UnifiedCount(std::nullopt));
    EXPECT_EQ(unified->unifiedCount("bySameAuthor"), UnifiedCount(0));
    EXPECT_EQ(unified->state(), UnifiedState::neutral());
    EXPECT_FALSE(unified->snapshot().hasErrors);
}

TEST_F(Unifying, SeveralObjectsAgreeOnlyWhereAllDo)
{
    const auto two = unify({tides, notes});
    EXPECT_EQ(two->unifiedValue("copies"), UnifiedValue(ObjectValue::integer(1)));
    // Having no value counts as agreeing when it holds for all the objects. The result is an empty
    // integer, not multipleValues.
    EXPECT_EQ(two->unifiedValue("words"), UnifiedValue(ObjectValue::integer({})));
    EXPECT_TRUE(two->unifiedValue("pages").isMultipleValues());
    EXPECT_TRUE(two->unifiedCount("chapters").isMultipleValues());
    EXPECT_TRUE(two->unifiedCount("bySameAuthor").isMultipleValues());

    const auto three = unify({tides, notes, saltRoad});
    // Adding a third book can only end an agreement, never bring one about: copies was 1 for the
    // first two and now differs, while note is empty in all three.
    EXPECT_TRUE(three->unifiedValue("copies").isMultipleValues());
    EXPECT_EQ(three->unifiedValue("note"), UnifiedValue(ObjectValue::string({})));
}

TEST_F(Unifying, ErrorsStateAndChangesComeFromTheSelectedObjectsAlone)
{
    tides->setValue(0, "pages");
    notes->setValue(0, "pages");
    // Only notes gets a new number of copies, yet "copies" is listed below: changed properties are
    // gathered from all the selected objects, without repeats and in order of name.
    notes->setValue(2, "copies");
    const auto inserted = store.insert("Book", {{"rating", 9}});

    const auto updated = unify({tides, notes});
    EXPECT_EQ(updated->state(), UnifiedState(State::Updated));
    EXPECT_THAT(updated->changedProperties(), testing::ElementsAre("copies", "pages"));
    // Each of the two books breaks the rule for pages once, and both errors are kept although they
    // concern the same property.
    EXPECT_EQ(updated->errors().errors("pages").size(), 2);
    EXPECT_EQ(updated->errors().allErrors().size(), 2);
    EXPECT_TRUE(updated->snapshot().hasErrors);

    // An unchanged object has a state of its own here, so mixing it with an updated one gives
    // multiple values, just as updated and inserted do.
    EXPECT_TRUE(unify({tides, saltRoad})->state().isMultipleValues());
    EXPECT_TRUE(unify({tides, inserted})->state().isMultipleValues());
    EXPECT_EQ(unify({inserted})->state(), UnifiedState(State::Inserted));
    EXPECT_EQ(unify({saltRoad, store.book("Winter Orchard")})->state(), UnifiedState::neutral());
}

TEST(UnifiedObject, PassesOverAttributesWithoutAType)
{
    // "cache" declares no attributeType, so there is no type to give its value. Making the unified
    // object must still succeed and give "name".
    TestStore store(R"(<entity name="Item">
        <attribute name="cache" optional="YES" transient="YES"/>
        <attribute name="name" optional="YES" attributeType="String"/>
    </entity>)");
    const auto unified = unifiedObject(store.entity("Item"), store.insert("Item", {{"name", "a"}}));
    EXPECT_EQ(unified->unifiedValue("name"), UnifiedValue(ObjectValue::string("a")));
}

TEST(UnifiedPropertyValue, GivesOnlyThePayloadOfItsKind)
{
    EXPECT_EQ(UnifiedPropertyValue::relationship(UnifiedCount(2)).relatedValue(), UnifiedCount(2));
    // The kind decides, not the payload: a fetched property holds the same count of 2 as the
    // relationship above, but relatedValue() refuses it.
    EXPECT_THAT([] { UnifiedPropertyValue::fetchedProperty(UnifiedCount(2)).relatedValue(); },
                testing::ThrowsMessage<Keel::ExceptionError>(
                    "Expected fetchedProperty(2) to represent a unified related value."));
    // Even multipleValues, which carries no value, is not accepted across kinds.
    EXPECT_THAT([] { UnifiedPropertyValue::relationship(UnifiedCount::multipleValues()).value(); },
                testing::ThrowsMessage<Keel::ExceptionError>(
                    "Expected relationship(multipleValues) to represent a unified value."));
}

namespace {

/// Enough objects for the store to compare the unchanged ones, in one go.
class UnifyingMany : public testing::Test {
protected:
    static constexpr int count = 1500;

    UnifyingMany()
    {
        // Each attribute covers one way to agree or differ: names are all different, sizes all 7,
        // and flag is true for item 1499 alone. Note and cache are left empty.
        for (int index = 0; index < count; ++index) {
            store.insert("Item", {{"name", QString("item %1").arg(index)}, {"size", 7}, {"flag", index == count - 1}});
        }
        store.save();
        // The rows must be saved before plain SQL can change them, and the items are fetched only
        // after it has.
        store.sql("UPDATE ZITEM SET ZRATIO = 'NaN'");
        items = store.fetchAll("Item");
    }

    // Starts from nothing at each call, with no earlier unified object to build on, so the result
    // depends only on the objects as they are now.
    UnifiedValue unified(const QString& name, const ObjectList& objects) const
    {
        return unifiedObject(store.entity("Item"), objects)->unifiedValue(name);
    }

    // The maximum of 100 for size is what lets later steps cause errors, with 200, 500 and 501,
    // and mend them again.
    TestStore store{R"(<entity name="Item">
        <attribute name="name" optional="YES" attributeType="String"/>
        <attribute name="size" optional="YES" attributeType="Integer 32" maxValueString="100"/>
        <attribute name="ratio" optional="YES" attributeType="Decimal"/>
        <attribute name="note" optional="YES" attributeType="String"/>
        <attribute name="flag" optional="YES" attributeType="Boolean"/>
        <attribute name="cache" optional="YES" transient="YES" attributeType="String"/>
    </entity>)"};
    ObjectList items;
};

} // namespace

TEST_F(UnifyingMany, AgreesWhereTheStoredRowsAndTheUnsavedChangesAllDo)
{
    const auto seven = UnifiedValue(ObjectValue::integer(7));
    EXPECT_EQ(unified("size", items), seven);
    EXPECT_EQ(unified("note", items), UnifiedValue(ObjectValue::string({})));
    EXPECT_TRUE(unified("name", items).isMultipleValues());
    EXPECT_TRUE(unified("flag", items).isMultipleValues());
    Keel::IndexSet allButLast;
    // The end of the range is left out: 0 to 1498 are taken, which drops the only item whose flag
    // is true.
    allButLast.insertRange({0, count - 1});
    EXPECT_EQ(unified("flag", items.objectsAt(allButLast)), UnifiedValue(ObjectValue::boolean(false)));
    EXPECT_TRUE(unified("ratio", items.objectsAt({0, 1})).isMultipleValues());
    // A value that is not a number equals nothing, not even itself.
    EXPECT_TRUE(unified("ratio", items).isMultipleValues());

    const auto last = items.at(count - 1);
    const auto first = items.at(0);
    // The size is what all 1500 items should give together once the edit is made.
    struct Case {
        const char* edit;
        std::function<void()> make;
        UnifiedValue size;
    };
    const std::vector<Case> cases = {
        {"an unsaved value that repeats the stored one", [&] { last->setValue(7, "size"); }, seven},
        {"an unsaved value on the last object", [&] { last->setValue(8, "size"); }, UnifiedValue::multipleValues()},
        {"an unsaved value on the first object", [&] { first->setValue(8, "size"); }, UnifiedValue::multipleValues()},
        {"an unsaved value given to all",
         [&] {
             for (const auto& item : items)
                 item->setValue(9, "size");
         },
         UnifiedValue(ObjectValue::integer(9))},
        {"a saved value on the last object",
         [&] {
             // This case has to come last. The 8 reaches the file, so discarding unsaved changes
             // would not bring back the 7 that the other cases start from.
             last->setValue(8, "size");
             store.save();
         },
         UnifiedValue::multipleValues()},
    };
    for (const auto& [edit, make, size] : cases) {
        SCOPED_TRACE(edit);
        // Each case starts from the stored rows again, without the unsaved values of the one
        // before.
        for (const auto& item : items)
            store.context()->refresh(item, NSManagedObjectContext::UnsavedChanges::Discard);
        make();
        EXPECT_EQ(unified("size", items), size);
    }
}

TEST_F(UnifyingMany, CountsInsertedObjectsAndTransientValues)
{
    ObjectList withNew = items;
    // The new object has no stored row, so its 7 has to be compared with the rows from outside
    // them.
    withNew.append(store.insert("Item", {{"size", 7}}));
    EXPECT_EQ(unified("size", withNew), UnifiedValue(ObjectValue::integer(7)));
    EXPECT_EQ(unified("cache", withNew), UnifiedValue(ObjectValue::string({})));

    withNew.append(store.insert("Item", {{"size", 9}, {"cache", "x"}}));
    EXPECT_TRUE(unified("size", withNew).isMultipleValues());
    EXPECT_TRUE(unified("cache", withNew).isMultipleValues());
}

TEST_F(UnifyingMany, StateAndChangesComeFromTheChangedObjectsWhereverTheyStand)
{
    // The changes lie at 3, 700 and 1400, between long runs of unchanged objects, so that none is
    // found merely by looking at the ends.
    items.at(count - 100)->setValue(8, "size");
    items.at(3)->setValue("renamed", "name");
    store.context()->deleteObject(items.at(700));

    const auto all = unifiedObject(store.entity("Item"), items);
    EXPECT_TRUE(all->state().isMultipleValues());
    EXPECT_THAT(all->changedProperties(), testing::ElementsAre("name", "size"));
    EXPECT_TRUE(all->unifiedValue("size").isMultipleValues());

    const auto edited = unifiedObject(store.entity("Item"), items.objectsAt({3, count - 100}));
    EXPECT_EQ(edited->state(), UnifiedState(State::Updated));
    Keel::IndexSet unchanged;
    // The two ranges take 800 to 1399 and 1401 to 1499, which is 699 objects with none of the
    // changed ones among them.
    unchanged.insertRange({800, count - 100});
    unchanged.insertRange({count - 99, count});
    const auto rest = unifiedObject(store.entity("Item"), items.objectsAt(unchanged));
    EXPECT_EQ(rest->state(), UnifiedState::neutral());
    EXPECT_TRUE(rest->changedProperties().empty());
    EXPECT_EQ(rest->unifiedValue("size"), UnifiedValue(ObjectValue::integer(7)));
}

TEST_F(UnifyingMany, FollowsEachAnnouncedChangeAsIfItWereMadeAnew)
{
    const auto* entity = store.entity("Item");
    const ObjectList few = items.objectsAt({0, 1, 2});
    UnifiedObjectRef all = unifiedObject(entity, items);
    UnifiedObjectRef some = unifiedObject(entity, few);
    // Replaces the given unified object with one made from it, then compares that with one made
    // without it. The result is kept, so a mistake in one step would be carried into the next.
    const auto follow = [&](UnifiedObjectRef& before, const ObjectList& objects) {
        before = unifiedObject(entity, objects, before);
        const auto anew = unifiedObject(entity, objects);
        for (const char* name : {"name", "size", "ratio", "note", "flag", "cache"})
            EXPECT_EQ(before->unifiedValue(name), anew->unifiedValue(name)) << name;
        EXPECT_EQ(before->errors(), anew->errors());
        EXPECT_EQ(before->state(), anew->state());
        EXPECT_EQ(before->changedProperties(), anew->changedProperties());
    };
    bool isFollowing = true;
    // The comparisons run inside this callback, when processPendingChanges() announces a change,
    // and not in the loop over the steps.
    const auto subscription = store.context()->didChangeObjects().subscribe([&](const ContextNotification&) {
        if (isFollowing) {
            follow(all, items);
            follow(some, few);
        }
    });

    const auto first = items.at(0);
    const auto second = items.at(1);
    const auto third = items.at(2);
    // Leaves out the first object unless told to start from 0, so that the others can catch up
    // with a value that it already has.
    const auto setAll = [&](const Value& value, const QString& key, int from = 1) {
        for (int index = from; index < count; ++index)
            items.at(index)->setValue(value, key);
    };
    struct Step {
        const char* edit;
        std::function<void()> make;
    };
    // The steps build on each other and their order matters. The first object goes to 9 and ends
    // the agreement on 7, then the others follow and all agree on 9. Later 500 and 501 make two
    // errors, of which mending the third object leaves one.
    const std::vector<Step> steps = {
        {"a value that repeats the common one", [&] { second->setValue(7, "size"); }},
        {"a value that ends an agreement", [&] { second->setValue(8, "size"); }},
        {"the value that ended it, taken back", [&] { second->setValue(7, "size"); }},
        {"a new value for the first object", [&] { first->setValue(9, "size"); }},
        {"the same value for all the others", [&] { setAll(9, "size"); }},
        {"a value that breaks a rule", [&] { third->setValue(500, "size"); }},
        {"two objects with errors", [&] { items.at(count - 1)->setValue(501, "size"); }},
        {"an error mended", [&] { third->setValue(9, "size"); }},
        {"names that two objects share",
         [&] {
             first->setValue("same", "name");
             second->setValue("same", "name");
         }},
        {"a transient value", [&] { second->setValue("x", "cache"); }},
        {"one value for every object", [&] { setAll(6, "size", 0); }},
        {"a value for every object that breaks a rule", [&] { setAll(200, "size", 0); }},
        {"every object mended, each with a name of its own",
         [&] {
             for (int index = 0; index < count; ++index) {
                 items.at(index)->setValue(5, "size");
                 items.at(index)->setValue(QString("own %1").arg(index), "name");
             }
         }},
        {"the same name again for every object", [&] { setAll("same", "name", 0); }},
        {"an unseen change",
         [&] {
             // The change to the third object is announced while nobody follows, so both unified
             // objects miss it. Only the note of the first is announced afterwards, yet the result
             // must show the cache value "y" as well.
             isFollowing = false;
             third->setValue("y", "cache");
             store.context()->processPendingChanges();
             isFollowing = true;
             first->setValue("z", "note");
         }},
        {"an insertion",
         [&] {
             // The new object belongs to neither list, so its announcement must leave both results
             // as they were.
             store.insert("Item", {{"size", 9}});
         }},
        {"a deletion", [&] { store.context()->deleteObject(items.at(count - 2)); }},
        {"a save",
         [&] {
             // Saving ends the state of being updated and moves values into the rows, so a result
             // that was made from unsaved values has to be worked out again.
             items.at(count - 1)->setValue(9, "size");
             store.save();
         }},
        {"a change after the save", [&] { third->setValue(4, "size"); }},
    };
    for (const auto& [edit, make] : steps) {
        SCOPED_TRACE(edit);
        make();
        store.context()->processPendingChanges();
    }
}
