/*
 * Checks that a coordinator's object list and the instructions it returns describe the same state.
 * A request makes the coordinator, performFetch() fills its list, and a ChangeFeed then passes it
 * the context's changes and saves. The Coordinators fixture holds the store, the coordinator and
 * the latest result. show() has to run before announce() or shown(), because the feed's callbacks
 * and shown() dereference the coordinator. Three tests bring their own small models for many rows,
 * a missing inverse and an inverse that names another relationship.
 */
#include "Requests.h"

#include <OrvUIObjectsCore/ChangeDiff.h>
#include <OrvUIObjectsCore/Coordinator.h>
#include <OrvUIObjectsCore/NSPredicate+Variables.h>

namespace OrvUIObjects {
using OrvUIObjectsCore::changeDiff;
using OrvUIObjectsCore::Coordinator;
using OrvUIObjectsCore::FetchRequestTemplateRequest;
using OrvUIObjectsCore::ReloadInstruction;
using OrvUIObjectsCore::UiInstructionResult;
using OrvUIObjectsCore::UiInstructions;
using OrvUIObjectsCore::variables;
using Persistence::NSError;
using Persistence::NSFetchRequest;
using Persistence::NSFetchRequestResultType;
using Persistence::NSPredicate;
using Persistence::ObjectList;
using Persistence::UpdatedObjects;
using Persistence::Value;
using Testing::SampleStore;
using Testing::TestStore;
using Testing::valuesOf;

namespace {

class Coordinators : public testing::Test {
protected:
    // Replaces the coordinator of an earlier call, so one test can show several requests in turn.
    // The feed's callbacks look the member up when they run and so reach the new coordinator.
    void show(const ObjectsViewRequest& request)
    {
        coordinator = request.makeCoordinator();
        coordinator->performFetch();
    }

    /// What the coordinator makes of the pending changes.
    std::optional<UiInstructions> announce()
    {
        // Clearing the last result first lets a round without a callback read as nullopt instead
        // of as the answer of the round before.
        result.reset();
        store.context()->processPendingChanges();
        return result ? result->instructions() : std::nullopt;
    }

    std::vector<Value> shown() const { return titles(coordinator->objects()); }

    SampleStore store;
    std::unique_ptr<Coordinator> coordinator;
    std::optional<UiInstructionResult> result;
    // Declared last because its initialiser needs the store, and because members are destroyed in
    // reverse: the feed goes before the result, coordinator and store that it uses.
    ChangeFeed feed{store.context(), [this](const auto& changes) { result = coordinator->contextDidChange(changes); },
                    [this](const auto& changes) { result = coordinator->contextDidSave(changes); }};
};

TEST_F(Coordinators, SortingAndFilteringCombineAndAFailedFetchKeepsTheList)
{
    show(propertyRequest(store.person("Mara Ellison"), "books"));
    // Descending by pages puts Glass & Ember, with 671, before The Salt Road, with 312. The
    // predicate applied next must keep that order.
    coordinator->applySortDescriptors({{"pages", false}});
    coordinator->applyPredicate(NSPredicate::withFormat("isAvailable == YES"));
    EXPECT_THAT(shown(), ElementsAre("Glass & Ember", "The Salt Road"));

    // An unsupported predicate gives no instructions and leaves the failure in fetchFailure().
    // Asking for the fetch outright throws, yet the two rows fetched before stay listed.
    EXPECT_FALSE(coordinator->applyPredicate(NSPredicate::unsupported("SUBQUERY")).instructions());
    EXPECT_TRUE(coordinator->fetchFailure());
    EXPECT_THROW(coordinator->performFetch(), NSError);
    EXPECT_EQ(coordinator->numberOfFetchedObjects(), 2);
}

TEST_F(Coordinators, AnInheritedRelationshipIsFollowedUntilItsOwnerIsDeleted)
{
    const auto ada = store.person("Ada Lindqvist");
    const auto request = propertyRequest(ada, "friends");
    show(request);
    EXPECT_THAT(valuesOf(coordinator->objects(), "name"), ElementsAre("Ben Okafor"));
    EXPECT_TRUE(request.isValid());

    // The request turns invalid with the deletion itself: neither processPendingChanges() nor a
    // save comes between the two lines.
    store.context()->deleteObject(ada);
    EXPECT_FALSE(request.isValid());
}

TEST_F(Coordinators, ARelationshipWithoutInverseFollowsItsMembers)
{
    const auto ben = store.person("Ben Okafor");
    const auto* wishlist = store.relationship("Member.wishlist");
    show(propertyRequest(ben, "wishlist"));
    // One member is added through the owner and one through the coordinator, and a single round
    // has to pick up both. The expected order is not the order of adding, as New comes first.
    ben->addObject(store.book("Field Notes"), wishlist);
    coordinator->addObject()->setValue("New", "title");
    announce();
    EXPECT_THAT(shown(), ElementsAre("New", "Field Notes"));

    // The book leaves the relationship but is not deleted, so its row has to go because of the
    // owner's change alone.
    ben->removeObject(store.book("Field Notes"), wishlist);
    announce();
    EXPECT_THAT(shown(), ElementsAre("New"));
}

TEST_F(Coordinators, ASaveKeepsListAndInstructionsInAgreement)
{
    show(entityRequest(store, "Author"));
    coordinator->applyPredicate(NSPredicate::withFormat("bookCount == 1"));
    // Field Notes has no author in the sample, so this takes Noor Haddad from no books to one and
    // into the filtered list. Nothing is announced beforehand; the result read below comes from
    // the save.
    store.book("Field Notes")->setValue(store.person("Noor Haddad"), "author");
    store.save();

    EXPECT_THAT(valuesOf(coordinator->objects(), "name"), ElementsAre("Tomás Ibarra", "Noor Haddad"));
    // Insertions count in the new list: Tomás Ibarra stays at 0 and Noor Haddad arrives at 1.
    EXPECT_EQ(result->instructions()->insertions, Keel::IndexSet{1});
}

TEST_F(Coordinators, ASaveThatRefreshesNothingGivesWhatARoundOfUpdatesWould)
{
    show(entityRequest(store, "Book"));
    coordinator->applyPredicate(NSPredicate::withFormat("pages >= 300"));
    store.book("Winter Orchard")->setValue("Winter Orchards", "title");
    store.book("Glass & Ember")->setValue(250, "pages");
    store.book("A Map of Tides")->setValue("A Map of Shoals", "title");
    store.insert("Book", {{"title", "Atlas"}, {"pages", 900}});
    store.person("Ben Okafor")->setValue("Ben O.", "name");
    // The edits are announced before the save, so the coordinator has already dropped Glass &
    // Ember (250 pages) and taken in Atlas (900). The copy made next is therefore the list both
    // ways of handling the save start from.
    announce();
    const ObjectList before = coordinator->objects();

    // What the table made of a save before: every saved object an update, placed by changeDiff.
    std::optional<UiInstructions> asUpdates;
    // A second feed on the same context, which ignores plain changes and works out its own answer
    // during the save. It is declared after the variables it captures by reference, so it is
    // destroyed before them.
    const ChangeFeed slowPath{store.context(), [](const auto&) {},
                              [&](const CoreDataChanges& changes) {
                                  CoreDataChanges updates;
                                  updates.updates = UpdatedObjects::of({{changes.saved, {}}});
                                  asUpdates = changeDiff(before, updates, store.entity("Book"),
                                                         NSPredicate::withFormat("pages >= 300"));
                              }};
    store.save();

    ASSERT_TRUE(asUpdates && result && result->instructions());
    const UiInstructions& instructions = *result->instructions();
    // Whole rows there, as the slow path reloads them.
    for (const ReloadInstruction& reload : asUpdates->reloads)
        EXPECT_THAT(reload.properties, IsEmpty());
    EXPECT_EQ(instructions.rowsToRedraw(), asUpdates->rowsToRedraw());
    // The two rows are Winter Orchards and Atlas. The other edited books fail pages >= 300 and
    // have no row, and The Salt Road was not edited.
    EXPECT_EQ(instructions.rowsToRedraw().count(), 2);
    EXPECT_EQ(instructions.insertions, asUpdates->insertions);
    EXPECT_EQ(instructions.deletions, asUpdates->deletions);
    EXPECT_EQ(coordinator->objects(), asUpdates->resultingObjects);
    EXPECT_THAT(shown(), ElementsAre("Winter Orchards", "The Salt Road", "Atlas"));
}

TEST_F(Coordinators, TemplateVariablesAreEmptyStringsOrMatchNothing)
{
    // Gives the first case its one match: a variable compared with a string attribute counts as an
    // empty string.
    store.book("Field Notes")->setValue("", "isbn");
    // Against a number or a relationship a variable matches nothing, even with !=, hence the
    // zeros. In the fifth case author.name is a string, so the variable is empty again and the
    // page count decides: 671 and 548 exceed 500.
    const std::pair<QString, int> cases[] = {
        {"title == $A OR isbn == $A", 1},
        {"title != $A", 5},
        {"pages != $A", 0},
        {"$A != author", 0},
        {"author.name != $A AND pages > 500", 2},
        {"title IN {$NESTED, 'Field Notes'} OR pages == 204", 1},
    };
    for (const auto& [format, count] : cases) {
        NSFetchRequest request;
        request.entity = store.entity("Book");
        request.predicate = NSPredicate::withFormat(format);
        request.resultType = NSFetchRequestResultType::Count;
        show(std::make_shared<FetchRequestTemplateRequest>("Template", store.context(), request));
        EXPECT_EQ(coordinator->numberOfFetchedObjects(), count) << format.toStdString();
    }
    // The coordinator left over from the last case shows a template, which takes no new objects.
    EXPECT_EQ(coordinator->addObject(), nullptr);
    // Variables come in order of appearance with repeats kept, so A is named twice. $C is left out
    // because it stands inside a braced list.
    EXPECT_THAT(variables(*NSPredicate::withFormat("$A == $B OR NOT (x == $A AND y IN {$C})")),
                ElementsAre("A", "B", "A"));
}

TEST_F(Coordinators, ATemplateWithAFetchLimitShowsWhatAFreshFetchGives)
{
    NSFetchRequest request;
    request.entity = store.entity("Book");
    request.predicate = NSPredicate::withFormat("pages >= 100");
    request.fetchLimit = 2;
    const auto templateRequest = std::make_shared<FetchRequestTemplateRequest>("Template", store.context(), request);
    // Builds a new coordinator from the same template at every call, so the expected titles
    // reflect the context at that moment, pending changes included.
    const auto fresh = [&] {
        const auto other = ObjectsViewRequest(templateRequest).makeCoordinator();
        other->performFetch();
        return titles(other->objects());
    };
    show(templateRequest);
    // At least three sample books have 100 pages or more, so the limit really cuts the list and
    // there are objects waiting outside it.
    ASSERT_EQ(coordinator->numberOfFetchedObjects(), 2);

    for (const auto& title : {"Aa", "Ab"})
        store.insert("Book", {{"title", title}, {"pages", 900}});
    announce();
    EXPECT_EQ(shown(), fresh());
    EXPECT_EQ(coordinator->numberOfFetchedObjects(), 2);

    store.save();
    EXPECT_EQ(shown(), fresh());
    // With a limit of 2, deleting a listed object leaves one row. The second has to come from
    // objects that were outside the list.
    store.context()->deleteObject(coordinator->fetchedObject(0));
    announce();
    EXPECT_EQ(shown(), fresh());
    EXPECT_EQ(coordinator->numberOfFetchedObjects(), 2);
}

TEST(TemplateCoordinator, AFetchLimitFollowsAValueSetOnManyRowsByTheirIDs)
{
    TestStore store(R"(<entity name="Item">
        <attribute name="name" optional="YES" attributeType="String"/>
        <attribute name="size" optional="YES" attributeType="Integer 32"/>
    </entity>)");
    for (int index = 0; index < 400; ++index)
        store.insert("Item", {{"name", QString("item %1").arg(index)}, {"size", index}});
    // Saved first, so that the mass change below meets 400 stored rows rather than freshly
    // inserted objects.
    store.save();
    NSFetchRequest request;
    request.entity = store.entity("Item");
    request.fetchLimit = 2;
    const auto templateRequest = std::make_shared<FetchRequestTemplateRequest>("Template", store.context(), request);
    const auto coordinator = ObjectsViewRequest(templateRequest).makeCoordinator();
    coordinator->applySortDescriptors({{"size", false}});
    // Sizes run from 0 to 399, so descending order under a limit of 2 gives 399 and 398.
    ASSERT_THAT(valuesOf(coordinator->objects(), "size"), testing::ElementsAre(Value(399), Value(398)));
    ChangeFeed feed{store.context(), [&](const auto& changes) { coordinator->contextDidChange(changes); },
                    [&](const auto& changes) { coordinator->contextDidSave(changes); }};

    Keel::IndexSet low;
    // Picks 300 of the 400 rows. Their new size of 1000 beats 399, so changed items have to take
    // both places in the list.
    low.insertRange({0, 300});
    store.context()->changeValue(store.fetchAll("Item").objectsAt(low), 1000, store.attribute("Item.size"));
    // Has to be measured before the changes are processed. With 300 rows changed, at most 10
    // objects may have been made for them.
    ASSERT_LE(int(store.context()->updatedObjects().madeObjects().size()), 10);
    // Sorting by the value that was set makes the objects of those rows, as it makes those of updated objects.
    store.context()->processPendingChanges();
    EXPECT_THAT(valuesOf(coordinator->objects(), "size"), testing::ElementsAre(Value(1000), Value(1000)));
}

TEST_F(Coordinators, AnOrderedListFollowsMovesAndEditsButNotSortingOrFiltering)
{
    const auto book = store.book("The Salt Road");
    show(propertyRequest(book, "chapters"));
    const ObjectList before = coordinator->objects();
    // An ordered relationship brings its own order and membership, so neither a sort nor a
    // predicate that matches nothing may alter the list.
    coordinator->applySortDescriptors({{"title", false}});
    coordinator->applyPredicate(NSPredicate::falsePredicate());
    EXPECT_EQ(coordinator->objects(), before);

    book->setValue(9, "pages");
    // The pages of the owner appear nowhere in its list of chapters, so the round yields no
    // instructions.
    EXPECT_FALSE(announce());

    before.at(1)->setValue("Edited", "title");
    // A plain edit reloads row 1 and names the changed property, instead of redrawing the whole
    // row.
    EXPECT_THAT(announce()->reloads, ElementsAre(ReloadInstruction{{1}, {store.property("Chapter.title")}}));

    // Chapters 0, 1, 2 become 1, 2, 0 and a new one is appended. Deletions count in the old list
    // and insertions in the new: the moved chapter leaves 0 and returns at 2, and the added one
    // stands at 3.
    book->setValue(ObjectList{before.at(1), before.at(2), before.at(0)}, "chapters");
    const auto added = coordinator->addObject();
    const auto moved = announce();
    EXPECT_EQ(moved->deletions, Keel::IndexSet{0});
    EXPECT_EQ(moved->insertions, (Keel::IndexSet{2, 3}));
    EXPECT_EQ(coordinator->firstIndex(added), 3);
}

TEST(OrderedCoordinator, DropsADeletedMemberWithoutAnInverse)
{
    TestStore store(R"(<entity name="Item"/><entity name="List">
        <relationship name="items" optional="YES" toMany="YES" ordered="YES" destinationEntity="Item"/></entity>)");
    const auto item = store.insert("Item");
    const auto coordinator =
        propertyRequest(store.insert("List", {{"items", ObjectList{item}}}), "items").makeCoordinator();
    store.save();
    coordinator->performFetch();

    coordinator->deleteObjects({item});
    // This test has no feed, so the change report is written out by hand with the item in its
    // second place. Row 0 must go although the item has no inverse leading back to the list.
    EXPECT_EQ(coordinator->contextDidChange({{}, {item}, {}, {}})->instructions()->deletions, Keel::IndexSet{0});
}

TEST(ToManyCoordinator, ListsItsOwnMembersWhenItsInverseNamesAnother)
{
    // List.picks names Item.list as its inverse, which belongs to List.items.
    TestStore store(R"(<entity name="Item">
        <relationship name="list" optional="YES" maxCount="1" destinationEntity="List" inverseName="items"/></entity>
        <entity name="List">
        <relationship name="items" optional="YES" toMany="YES" destinationEntity="Item" inverseName="list"/>
        <relationship name="picks" optional="YES" toMany="YES" destinationEntity="Item" inverseName="list"/></entity>)");
    const ObjectList items{store.insert("Item"), store.insert("Item")};
    const auto list = store.insert("List", {{"items", items}});
    store.insert("List", {{"picks", ObjectList{items.at(1)}}});
    // Points the item back at the first list. A lookup through Item.list would now miss it for the
    // second list, so picks itself has to be read.
    items.at(1)->setValue(list, "list");
    store.save();

    const auto coordinator = propertyRequest(store.fetchAll("List").at(1), "picks").makeCoordinator();
    coordinator->performFetch();
    EXPECT_EQ(coordinator->objects(), ObjectList{items.at(1)});
}

TEST_F(Coordinators, AFetchedPropertyChangesOnlyOnReloadWhichKeepsTheOwnersEdits)
{
    const auto book = store.book("The Salt Road");
    show(propertyRequest(book, "bySameAuthor"));
    // The result of a fetched property cannot be edited as a membership: adding gives null, and
    // deleting all rows leaves the context without changes.
    EXPECT_EQ(coordinator->addObject(), nullptr);
    coordinator->deleteObjects(coordinator->objects());
    EXPECT_FALSE(store.context()->hasChanges());

    book->setValue("Unsaved", "title");
    // Without its author Winter Orchard no longer belongs in the result. Until a refresh it is
    // merely reloaded in place, with no row removed.
    store.book("Winter Orchard")->setValue({}, "author");
    EXPECT_EQ(announce()->reloads.size(), 1);
    EXPECT_THAT(shown(), ElementsAre("Winter Orchard", "Glass & Ember"));

    // Fetching again drops Winter Orchard on the strength of an unsaved change, and must not reset
    // the owner's unsaved title in doing so.
    coordinator->refresh();
    EXPECT_THAT(shown(), ElementsAre("Glass & Ember"));
    EXPECT_EQ(book->value("title"), "Unsaved");
}

} // namespace
} // namespace OrvUIObjects
