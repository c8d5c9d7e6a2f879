/*
 * Checks how edits in a managed object context become change reports. A ContextObserver hands the
 * changed objects to a connected slot, and CoreDataChanges, built from them, tells which objects
 * and properties are affected. Some tests edit the fixture's three objects and collect the pending
 * edits with announce(); others fill in the changes by hand to check narrowing and the printed
 * form.
 */
#include <OrvKit/CoreDataChanges.h>
#include <support/base/SampleStore.h>

#include <gmock/gmock.h>

using OrvKit::ContextObserver;
using OrvKit::CoreDataChanges;
using Persistence::NSManagedObjectContext;
using Persistence::NSPropertyDescription;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::ObjectSet;
using Persistence::UpdatedObjects;
using testing::ElementsAre;
using Testing::SampleStore;
using testing::UnorderedElementsAre;

namespace {

using ChangedObjects = ContextObserver::ChangedObjects;
using enum ContextObserver::HandledNotification;

class Changes : public testing::Test {
protected:
    // Processing the pending changes makes the context notify within the call, so the slot has
    // filled the local before it is returned. The observer lives only for this call, and each call
    // therefore gives just what was pending since the last one. Without a report the result is a
    // default CoreDataChanges.
    CoreDataChanges announce() const
    {
        CoreDataChanges changes;
        ContextObserver observer(store.context(), DidChangeObjects);
        QObject::connect(&observer, &ContextObserver::changed,
                         [&](const ChangedObjects& objects) { changes = CoreDataChanges(objects); });
        observer.resume();
        store.context()->processPendingChanges();
        return changes;
    }

    // Must stay ahead of the three objects, whose initialisers look them up in it.
    SampleStore store;
    ObjectRef orchard = store.book("Winter Orchard");
    ObjectRef notes = store.book("Field Notes");
    ObjectRef noor = store.person("Noor Haddad");
};

} // namespace

TEST_F(Changes, ObserverReportsOncePerNotificationFromResumeUntilItGoes)
{
    std::vector<ChangedObjects> reports;
    auto observer = std::make_unique<ContextObserver>(store.context(), DidSave);
    // The counter lives in the lambda, so each call writes a new number of pages, 1, 2, 3 and so
    // on, and the save has something to write.
    auto saveAnEdit = [&, pages = 0]() mutable {
        notes->setValue(++pages, "pages");
        store.save();
    };
    QObject::connect(observer.get(), &ContextObserver::changed,
                     [&](const ChangedObjects& objects) { reports.push_back(objects); });
    // Not resumed yet, so this save must pass unreported.
    saveAnEdit();
    EXPECT_TRUE(reports.empty());

    // Resuming twice must not subscribe twice: the one save below has to give one report, not two.
    observer->resume();
    observer->resume();
    const auto inserted = store.insert("Genre");
    const auto deleted = store.person("Noor Haddad");
    store.context()->deleteObject(deleted);
    saveAnEdit();
    ASSERT_EQ(reports.size(), 1);
    // Inserted and updated objects come together in saved; the deleted one is listed apart.
    EXPECT_THAT(reports[0].saved, UnorderedElementsAre(inserted, notes));
    EXPECT_THAT(reports[0].deleted, ElementsAre(deleted));
    EXPECT_EQ(reports[0].reason, ChangedObjects::Reason::DidSave);

    QObject::disconnect(observer.get(), &ContextObserver::changed, nullptr, nullptr);
    saveAnEdit();
    int calls = 0;
    // The slot destroys the observer in the middle of its own signal, so the observer may not
    // touch its members after emitting. The second save then finds nobody listening, and the count
    // stays at 1.
    QObject::connect(observer.get(), &ContextObserver::changed, [&](const ChangedObjects&) {
        observer.reset();
        ++calls;
    });
    saveAnEdit();
    saveAnEdit();
    EXPECT_EQ(calls, 1);
}

TEST_F(Changes, UpdatesComeByIDWithThisEventsPropertiesInGroups)
{
    notes->setValue("Earlier", "title");
    // Uses up the title change. The title is still unsaved at the next announcement, but must not
    // be listed there, because only that event's own properties count.
    announce();
    notes->setValue({}, "copies");
    notes->setValue(noor, "author");
    orchard->setValue(7, "pages");
    const auto changes = announce();
    // Comes after the report was taken. The collected groups must keep the author as changed and
    // not follow the object's later state.
    notes->setValue({}, "author");

    const auto* author = store.relationship("Book.author");
    const auto* books = store.relationship("Author.books");
    const UpdatedObjects& updates = changes.updates;
    // Noor was not edited directly, but setting the author of the notes also changes the inverse,
    // her books.
    EXPECT_THAT(updates.objects, UnorderedElementsAre(orchard, notes, noor));
    // Keyed by the set of properties, so that neither the order of the groups nor the order within
    // them matters to the comparison.
    std::map<std::set<const NSPropertyDescription*>, std::set<ObjectRef>> groups;
    for (const UpdatedObjects::Group& group : updates.groups) {
        const ObjectList objects = updates.objectsOf(group);
        groups[{group.properties.begin(), group.properties.end()}].insert(objects.begin(), objects.end());
    }
    EXPECT_EQ(groups, (decltype(groups){{{store.property("Book.copies"), author}, {notes}},
                                        {{store.property("Book.pages")}, {orchard}},
                                        {{books}, {noor}}}));
    // The property and the object must meet in one group: books changed for Noor only, though the
    // notes changed too.
    EXPECT_TRUE(changes.hasChanges(books, noor));
    EXPECT_FALSE(changes.hasChanges(books, notes));
    EXPECT_TRUE(changes.hasChanges(author, notes));
    EXPECT_FALSE(changes.hasChanges(author, orchard));
}

TEST_F(Changes, RefreshesAreKeptButDoNotCount)
{
    store.context()->refresh(orchard, NSManagedObjectContext::UnsavedChanges::Keep);
    const auto refreshed = announce();
    // A refreshed object appears in refreshes alone. It is absent from allObjects(), and
    // hasChanges() stays false when nothing else happened.
    EXPECT_THAT(refreshed.refreshes, ElementsAre(orchard));
    EXPECT_FALSE(refreshed.hasChanges());
    EXPECT_TRUE(refreshed.allObjects().empty());
}

TEST_F(Changes, NarrowToGivenObjects)
{
    const auto genre = store.insert("Genre");
    const auto tides = store.book("A Map of Tides");
    const auto* pages = store.property("Book.pages");
    const auto* name = store.property("Person.name");
    const CoreDataChanges changes(
        {genre}, {noor},
        UpdatedObjects::of(
            {{ObjectList{orchard, notes, tides}, {pages}}, {ObjectList{noor}, {name}}, {ObjectList{notes}, {}}}),
        {orchard});
    // Noor is passed twice, the notes lie in two groups, and the orchard is both updated and
    // refreshed, yet each object is given once: five in all.
    EXPECT_THAT(changes.allObjects(), UnorderedElementsAre(genre, noor, orchard, notes, tides));

    const auto ofBooks = changes.changesFor(store.fetchAll("Book"));
    EXPECT_THAT(ofBooks.allObjects(), UnorderedElementsAre(orchard, notes, tides));
    EXPECT_THAT(ofBooks.refreshes, ElementsAre(orchard));
    EXPECT_TRUE(ofBooks.hasChanges());

    const auto ofSome = changes.changesFor(ObjectList{notes, noor, genre});
    EXPECT_THAT(ofSome.updates.objects, UnorderedElementsAre(notes, noor));
    // The notes lie in the pages group and in the one without properties, Noor in the name group,
    // so three groups remain with one object each. The genre is in no update group and adds
    // nothing here.
    ASSERT_EQ(ofSome.updates.groups.size(), 3);
    for (const UpdatedObjects::Group& group : ofSome.updates.groups) {
        const ObjectList objects = ofSome.updates.objectsOf(group);
        EXPECT_EQ(objects.size(), 1);
        // The groups may come in any order, so the expected properties are chosen by the object
        // and by whether the group has properties at all.
        EXPECT_EQ(group.properties, (objects.at(0) == noor      ? std::vector{name}
                                     : group.properties.empty() ? std::vector<const NSPropertyDescription*>()
                                                                : std::vector{pages}));
    }

    const auto ofOthers = changes.changesFor(ObjectSet{genre, tides});
    EXPECT_THAT(ofOthers.allObjects(), UnorderedElementsAre(genre, tides));
    // Of the three groups only the pages group holds the tides. The other two would be left
    // without objects and are dropped.
    ASSERT_EQ(ofOthers.updates.groups.size(), 1);
    EXPECT_EQ(ofOthers.updates.groups[0].properties, std::vector{pages});
    EXPECT_TRUE(ofOthers.refreshes.empty());
    // A genre that the changes have never met narrows them to nothing.
    EXPECT_FALSE(changes.changesFor(ObjectSet{store.insert("Genre")}).hasChanges());
}

TEST_F(Changes, DescribeThemselves)
{
    const ChangedObjects changed{.updated = UpdatedObjects::of({{ObjectList{orchard}, {store.property("Book.pages")}}}),
                                 .inserted = {notes, noor}};
    // The counts cover all three objects, but one id is printed: the ids and properties lines
    // describe the updated object, not the two inserted ones.
    EXPECT_EQ(changed.debugDescription(), "🟢  2 inserted\n🟣  1 updated\n🔴  0 deleted\n" + QString(38, u'┄')
                                              + "\nids: p2\nproperties: pages");
}
