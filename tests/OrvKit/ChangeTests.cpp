#include <OrvKit/CoreDataChanges.h>
#include <support/base/SampleStore.h>

#include <gmock/gmock.h>

using OrvKit::Change;
using OrvKit::ContextObserver;
using OrvKit::CoreDataChanges;
using OrvKit::kindOf;
using OrvKit::ObjectUpdate;
using OrvKit::ObjectUpdateSet;
using OrvKit::ObjectValue;
using OrvKit::RelatedValue;
using OrvKit::RelatedValueChange;
using OrvKit::ValueChange;
using Persistence::NSManagedObjectContext;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::ObjectSet;
using Persistence::Value;
using testing::ElementsAre;
using Testing::SampleStore;
using testing::UnorderedElementsAre;

namespace {

using ChangedObjects = ContextObserver::ChangedObjects;
using enum ContextObserver::HandledNotification;

class Changes : public testing::Test {
protected:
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
    auto saveAnEdit = [&, pages = 0]() mutable {
        notes->setValue(++pages, "pages");
        store.save();
    };
    QObject::connect(observer.get(), &ContextObserver::changed,
                     [&](const ChangedObjects& objects) { reports.push_back(objects); });
    saveAnEdit();
    EXPECT_TRUE(reports.empty());

    observer->resume();
    observer->resume();
    const auto inserted = store.insert("Genre");
    const auto deleted = store.person("Noor Haddad");
    store.context()->deleteObject(deleted);
    saveAnEdit();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_THAT(reports[0].saved, UnorderedElementsAre(inserted, notes));
    EXPECT_THAT(reports[0].deleted, ElementsAre(deleted));
    EXPECT_EQ(reports[0].reason, ChangedObjects::Reason::DidSave);

    QObject::disconnect(observer.get(), &ContextObserver::changed, nullptr, nullptr);
    saveAnEdit();
    int calls = 0;
    QObject::connect(observer.get(), &ContextObserver::changed, [&](const ChangedObjects&) {
        observer.reset();
        ++calls;
    });
    saveAnEdit();
    saveAnEdit();
    EXPECT_EQ(calls, 1);
}

TEST_F(Changes, UpdatesHoldOnlyThisEventsPropertiesWithTheirNewValues)
{
    notes->setValue("Earlier", "title");
    announce();
    notes->setValue({}, "copies");
    notes->setValue(noor, "author");
    const auto changes = announce();
    notes->setValue({}, "author");

    const auto* author = store.relationship("Book.author");
    const auto* books = store.relationship("Author.books");
    const ObjectUpdate ofBook(notes, {ValueChange{notes, store.attribute("Book.copies"), ObjectValue::integer({})},
                                      RelatedValueChange{notes, author, RelatedValue::object(noor)}});
    const ObjectUpdate ofAuthor(noor, {RelatedValueChange{noor, books, RelatedValue::set(ObjectList{notes})}});
    EXPECT_EQ(changes.updates, (ObjectUpdateSet{ofBook, ofAuthor}));
    EXPECT_THAT(kindOf(changes.updates, store.entity("Person")), ElementsAre(ofAuthor));
    EXPECT_THAT(ofBook.changedProperties(), UnorderedElementsAre(store.property("Book.copies"), author));
    EXPECT_EQ(changes.relationChanges().size(), 2);
    EXPECT_TRUE(changes.hasChanges(books, noor));
    EXPECT_FALSE(changes.hasChanges(books, notes));
    EXPECT_EQ((ObjectUpdateSet{ofBook, ofBook, ObjectUpdate(notes, std::unordered_set<Change>())}.size()), 2);
}

TEST_F(Changes, LargeRelationshipKeepsTheMembersOfItsMoment)
{
    ObjectList chapters;
    while (chapters.size() < 1000)
        chapters.append(store.insert("Chapter", {{"book", notes}}));

    const auto related = announce().relationChanges();
    ASSERT_EQ(related.size(), 1);
    store.insert("Chapter", {{"book", notes}});
    EXPECT_EQ(announce().relationChanges().begin()->newValue.count(), 1001);

    EXPECT_EQ(related.begin()->newValue.count(), 1000);
    EXPECT_EQ(related.begin()->newValue.all()->size(), 1000);
    EXPECT_EQ(related.begin()->newValue, RelatedValue::orderedSet(chapters));
}

TEST_F(Changes, StoredMembersReadLaterAreThoseOfTheMoment)
{
    const auto* chapters = store.relationship("Book.chapters");
    for (int count = 0; count < 3; ++count)
        store.insert("Chapter", {{"book", notes}});
    store.save();
    const ObjectList saved = *notes->value(chapters).getIf<ObjectList>();

    notes->removeObject(saved.at(0), chapters);
    const auto related = announce().relationChanges();
    notes->removeObject(saved.at(1), chapters);
    const auto ofNotes = std::ranges::find_if(related, [&](const RelatedValueChange& change) {
        return change.object == notes && change.relationship == chapters;
    });
    ASSERT_NE(ofNotes, related.end());
    EXPECT_EQ(ofNotes->newValue.all(), (ObjectList{saved.at(1), saved.at(2)}));
    EXPECT_EQ(ofNotes->newValue.count(), 2);
}

TEST_F(Changes, RefreshesAreKeptButDoNotCount)
{
    store.context()->refresh(orchard, NSManagedObjectContext::UnsavedChanges::Keep);
    const auto refreshed = announce();
    EXPECT_THAT(refreshed.refreshes, ElementsAre(orchard));
    EXPECT_FALSE(refreshed.hasChanges());
    EXPECT_TRUE(refreshed.allObjects().empty());
}

TEST_F(Changes, NarrowToGivenObjects)
{
    const auto genre = store.insert("Genre");
    const CoreDataChanges changes({genre}, {noor}, {ObjectUpdate(notes, std::unordered_set<Change>())}, {orchard});
    EXPECT_THAT(changes.allObjects(), UnorderedElementsAre(genre, noor, notes));

    const auto ofBooks = changes.changesFor(store.fetchAll("Book"));
    EXPECT_THAT(ofBooks.allObjects(), ElementsAre(notes));
    EXPECT_THAT(ofBooks.refreshes, ElementsAre(orchard));
    EXPECT_TRUE(ofBooks.hasChanges());

    const auto ofOthers = changes.changesFor(ObjectSet{genre, noor});
    EXPECT_THAT(ofOthers.allObjects(), UnorderedElementsAre(genre, noor));
    EXPECT_TRUE(ofOthers.refreshes.empty());
}

TEST_F(Changes, NarrowUpdatedRowsToTheGivenObjects)
{
    const auto tides = store.book("A Map of Tides");
    CoreDataChanges changes;
    changes.rowUpdates = {{ObjectList{orchard, notes, tides}, store.attribute("Book.pages"), 3},
                          {ObjectList{noor}, store.attribute("Person.name"), QString("Noor")}};
    changes.updates.emplace(notes, std::unordered_set<Change>());
    EXPECT_THAT(changes.allObjects(), UnorderedElementsAre(orchard, notes, tides, noor));

    const auto ofSome = changes.changesFor(ObjectList{notes, noor, orchard});
    ASSERT_EQ(ofSome.rowUpdates.size(), 2);
    EXPECT_EQ(ofSome.rowUpdates[0].objects, (ObjectList{orchard, notes}));
    EXPECT_EQ(ofSome.rowUpdates[1].objects, ObjectList{noor});

    const auto ofTides = changes.changesFor(ObjectSet{tides});
    ASSERT_EQ(ofTides.rowUpdates.size(), 1);
    EXPECT_EQ(ofTides.rowUpdates[0].objects, ObjectList{tides});
    EXPECT_EQ(ofTides.rowUpdates[0].value, Value(3));
    EXPECT_TRUE(ofTides.hasChanges());
    EXPECT_FALSE(changes.changesFor(ObjectSet{store.insert("Genre")}).hasChanges());
}

TEST_F(Changes, DescribeThemselves)
{
    EXPECT_EQ((ValueChange{orchard, store.attribute("Book.pages"), ObjectValue::integer({})}.description()),
              "'//Book/p2.pages':  →  'integer(nil)'");

    orchard->setValue(7, "pages");
    EXPECT_THAT((ChangedObjects{.updated = {orchard}, .inserted = {notes, noor}}.debugDescription().toStdString()),
                testing::MatchesRegex(
                    "🟢  2 inserted\n🟣  1 updated\n🔴  0 deleted\n(┄){38}\nid: p2\nvalues: .*pages.*548.*"));
}
