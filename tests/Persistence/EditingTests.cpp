/*
 * Follows edits of an object graph from the call that makes them, through the announcement, to the
 * saved rows. The context collects changes and announces them when the event loop turns, when
 * pending changes are processed or when it saves. The fixture's tests work on single objects of a
 * sample store. Two later tests make the same change in two stores, once object by object and once
 * as a list, and expect equal announcements and graphs. The last ones check which errors
 * validation reports.
 */
#include "Refusal.h"

#include <support/base/GraphSnapshot.h>
#include <support/base/SampleStore.h>

namespace Testing {

using Persistence::ContextNotification;
using Persistence::ContextRef;
using Persistence::NSError;
using Persistence::NSManagedObjectContext;
using Persistence::NSValidationMultipleErrorsError;
using Persistence::NSValidationRelationshipDeniedDeleteError;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::SaveNotification;
using Persistence::Value;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// The members are initialised from top to bottom, and the context and the objects come out of the
// store, so the store has to stay first.
class Editing : public testing::Test {
protected:
    // Titles come in the relationship's own order, so a test can compare an ordered relationship
    // with ElementsAre.
    std::vector<Value> titles(const ObjectRef& owner, const QString& key) const
    {
        return valuesOf(relatedObjects(owner, key), "title");
    }

    SampleStore store;
    ContextRef context = store.context();
    ObjectRef saltRoad = store.book("The Salt Road");
    ObjectRef ada = store.person("Ada Lindqvist");
    ObjectRef ben = store.person("Ben Okafor");
};

TEST_F(Editing, BothEndsOfARelationshipFollow)
{
    const ObjectRef mara = store.person("Mara Ellison");
    const ObjectRef noor = store.person("Noor Haddad");
    saltRoad->setValue(noor, "author");
    EXPECT_THAT(titles(noor, "books"), ElementsAre("The Salt Road"));
    // Mara loses the book without being touched herself: three books become two.
    EXPECT_EQ(mara->count(store.property("Author.books")), 2);
    // Three objects count as updated, the book and the authors at both ends, though one value was
    // set.
    EXPECT_THAT(context->updatedObjects(), UnorderedElementsAre(saltRoad, mara, noor));

    // With a single object at both ends, the card can't have two owners, so giving it to Ben must
    // empty Ada's side.
    ben->setValue(ada->value("card"), "card");
    EXPECT_TRUE(ada->value("card").isNil());
    // Ben and Ada are friends of each other through one relationship, so removing her from his
    // friends also removes him from hers.
    ben->removeObject(ada, store.relationship("Person.friends"));
    EXPECT_EQ(ada->count(store.property("Person.friends")), 0);
}

TEST_F(Editing, AnObjectCanBeItsOwnMember)
{
    const auto* friends = store.relationship("Person.friends");
    // Here both ends of the link are the same object in the same relationship. It must count once:
    // Ben and Ada herself make 2, and taking her out leaves 1.
    ada->addObject(ada, friends);
    EXPECT_EQ(ada->count(friends), 2);
    ada->removeObject(ada, friends);
    EXPECT_EQ(ada->count(friends), 1);
}

TEST_F(Editing, AMemberWithoutInverseHasOneOwner)
{
    const ObjectRef wish = store.book("Glass & Ember");
    // The book is on Ada's list until now. With no inverse to say so, the context still has to
    // find the old owner and take it from her.
    ben->addObject(wish, store.relationship("Member.wishlist"));

    EXPECT_THAT(titles(ada, "wishlist"), IsEmpty());
    // The former owner is updated too, but the book isn't, as none of its own properties tells of
    // the wish.
    EXPECT_THAT(context->updatedObjects(), UnorderedElementsAre(ada, ben));
}

TEST_F(Editing, OrderedRelationshipsKeepTheirOrder)
{
    const ObjectList chapters = relatedObjects(saltRoad, "chapters");
    // The sample order is Departure, The Flats, Arrival, so this puts Arrival first.
    saltRoad->setValue(ObjectList{chapters.at(2), chapters.at(0), chapters.at(1)}, "chapters");
    store.save();
    store.insert("Chapter", {{"title", "Epilogue"}, {"book", saltRoad}});
    // Arrival is a member already. Adding it again must neither double it nor move it to the end.
    saltRoad->addObject(chapters.at(2), store.relationship("Book.chapters"));
    store.save();

    EXPECT_THAT(titles(saltRoad, "chapters"), ElementsAre("Arrival", "Departure", "The Flats", "Epilogue"));
    // The stored order keys are 1024 apart, and the appended chapter follows the same step: 4096 +
    // 1024 = 5120.
    EXPECT_EQ(store.sql("SELECT Z_FOK_BOOK FROM ZCHAPTER WHERE ZBOOK = 1 ORDER BY 1"),
              (SqlConnection::Rows{{2048}, {3072}, {4096}, {5120}}));
}

TEST_F(Editing, AppendsToAListWhoseOrderKeysAreUsedUp)
{
    // This is the largest signed 64-bit integer, so no greater key is left for a chapter that
    // comes after it. Departure now sorts last.
    store.sql("UPDATE ZCHAPTER SET Z_FOK_BOOK = 9223372036854775807 WHERE ZTITLE = 'Departure'");
    store.insert("Chapter", {{"title", "Epilogue"}, {"book", saltRoad}});
    store.save();

    // Appending must still work, with the new chapter at the end and the others in the order they
    // had.
    EXPECT_THAT(titles(saltRoad, "chapters"), ElementsAre("The Flats", "Arrival", "Departure", "Epilogue"));
}

TEST_F(Editing, DeletingCascadesAndBreaksEveryLink)
{
    context->deleteObject(saltRoad);
    // The book and its three chapters.
    EXPECT_EQ(context->deletedObjects().size(), 4);
    // Links from objects that stay behind are cut at once, before the save: Ada's to-one value
    // becomes nil, and the book leaves her reading list.
    EXPECT_TRUE(ada->value("favourite").isNil());
    EXPECT_THAT(titles(ada, "readingList"), ElementsAre("A Map of Tides"));

    store.save();
    // The reference held here outlives the save. It still says that it was deleted, but belongs to
    // no context any more.
    EXPECT_TRUE(saltRoad->isDeleted());
    EXPECT_EQ(saltRoad->managedObjectContext(), nullptr);
    // Two chapters of other books remain, and no person has a favourite left. count(column) skips
    // NULL, so the person's row itself may stay.
    EXPECT_EQ(store.sql("SELECT count(*) FROM ZCHAPTER UNION ALL SELECT count(ZFAVOURITE) FROM ZPERSON"),
              (SqlConnection::Rows{{2}, {0}}));
}

TEST_F(Editing, ADenyRuleHoldsUntilTheRelationshipIsEmpty)
{
    const ObjectRef publisher = relatedObject(saltRoad, "publisher");
    // Refused on the spot because the publisher has books, and the refusal is remembered for the
    // save.
    context->deleteObject(publisher);
    EXPECT_FALSE(publisher->isDeleted());
    // Takes away one book but not the last, so the rule still holds when the store is saved.
    saltRoad->setValue({}, "publisher");
    EXPECT_THAT([&] { store.save(); },
                isRefusedWith(NSValidationRelationshipDeniedDeleteError, "Publisher/p1: “books”"));

    // A cascade that takes the members along is no obstacle.
    context->deleteObject(store.book("Winter Orchard"));
    // The first request was refused, so the delete is asked for again.
    context->deleteObject(publisher);
    store.save();
    EXPECT_TRUE(store.fetchAll("Publisher").isEmpty());
}

TEST_F(Editing, DiscardingRestoresBothEnds)
{
    // A dump of the whole graph, because the edits below also reach the authors, genres and
    // chapters at the other ends.
    const GraphDump before = GraphSnapshot(context).dump();
    saltRoad->setValue("Other", "title");
    saltRoad->setValue({}, "genres");
    saltRoad->setValue({}, "chapters");
    saltRoad->setValue(store.person("Noor Haddad"), "author");
    // Only the book is named, yet everything its edits did to other objects must be undone with
    // it.
    context->refresh(saltRoad, NSManagedObjectContext::UnsavedChanges::Discard);

    EXPECT_FALSE(saltRoad->isUpdated());
    EXPECT_EQ(GraphSnapshot(context).dump().firstDifferenceFrom(before), std::nullopt);
    // Saving afterwards shows that no leftover of the discarded edits was still waiting to be
    // written.
    store.save();
    EXPECT_EQ(GraphSnapshot(context).dump().firstDifferenceFrom(before), std::nullopt);
}

TEST_F(Editing, OnlyChangedObjectsAreKeptAlive)
{
    // The reference returned here is a temporary and is gone at the end of the statement, so just
    // the weak pointer remains.
    const std::weak_ptr unchanged = store.book("Field Notes");
    // No reference to this book is kept either. Its edit is still there when it is looked up
    // again, so the context itself holds changed objects.
    store.book("Winter Orchard")->setValue(9, "copies");
    EXPECT_TRUE(unchanged.expired());
    EXPECT_EQ(store.book("Winter Orchard")->changedValues(), (Value::Dictionary{{"copies", 9}}));
}

TEST_F(Editing, AnnouncesOncePerTurnOfTheEventLoop)
{
    std::vector<ContextNotification> notifications;
    Value::Dictionary previous;
    const auto subscription = context->didChangeObjects().subscribe([&](const ContextNotification& notification) {
        notifications.push_back(notification);
        // Has to be read during the callback: once the announcement is over, the result is empty.
        previous = saltRoad->changedValuesForCurrentEvent();
    });
    // Two edits in one turn give one announcement, and the earlier value it reports is 4, from
    // before both, not the 5 in between.
    saltRoad->setValue(5, "copies");
    saltRoad->setValue(6, "copies");
    const ObjectRef kept = store.insert("Genre", {{"name", "Poetry"}});
    // Inserted and deleted within the same turn, so it is announced as deleted but not as
    // inserted.
    const ObjectRef dropped = store.insert("Genre");
    context->deleteObject(dropped);
    // A fetch in the middle of the turn must not set off the announcement early.
    store.fetchAll("Genre");
    EXPECT_THAT(notifications, IsEmpty());

    turnEventLoop();
    ASSERT_EQ(notifications.size(), 1);
    EXPECT_THAT(notifications[0].insertedObjects, ElementsAre(kept));
    EXPECT_THAT(notifications[0].updatedObjects.objects, ElementsAre(saltRoad));
    EXPECT_THAT(notifications[0].deletedObjects, ElementsAre(dropped));
    EXPECT_EQ(previous, (Value::Dictionary{{"copies", 4}}));
    EXPECT_THAT(saltRoad->changedValuesForCurrentEvent(), IsEmpty());
    EXPECT_FALSE(kept->isUpdated());
}

TEST_F(Editing, ASaveAnnouncesFirstAndReportsDerivedValues)
{
    const ObjectRef noor = store.person("Noor Haddad");
    QStringList events;
    const auto changes = context->didChangeObjects().subscribe([&](const auto&) { events << "change"; });
    // Declared before the callback that captures it and filled in further down. The callback first
    // runs at the save, when it has its value.
    ObjectRef book;
    const auto saves = context->didSaveObjects().subscribe([&](const SaveNotification& notification) {
        events << "save";
        // Noor was not edited directly, but gains a book and with it a new bookCount, so she is
        // saved along with it.
        EXPECT_THAT(notification.savedObjects, UnorderedElementsAre(book, noor));
        EXPECT_THAT(notification.insertedObjects, ElementsAre(book));
        // By the time of this notification, the new object has already exchanged its temporary ID
        // for a lasting one.
        EXPECT_FALSE(notification.insertedObjects.objectID(0).isTemporaryID());
        EXPECT_THAT(notification.refreshedObjects, ElementsAre(noor));
        EXPECT_EQ(noor->value("bookCount"), Value(1));
    });
    book = store.insert("Book", {{"title", "New"}, {"author", noor}, {"note", "transient"}});
    store.save();
    // Gives a second announcement the chance to arrive, so the comparison below would notice it.
    turnEventLoop();

    EXPECT_THAT(events, ElementsAre("change", "save"));
    // This value isn't stored with the book, so the save must leave it alone in memory.
    EXPECT_EQ(book->value("note"), Value("transient"));
    EXPECT_FALSE(context->hasChanges());
}

/// What the changes of one announcement tell of each object, by title.
std::map<QString, Value::Dictionary> announcedEdits(SampleStore& store)
{
    // The dictionaries hold the values from before the change. They are keyed by title because
    // objects of two stores can't be compared; each changed object therefore needs a title, which
    // is dereferenced unchecked.
    std::map<QString, Value::Dictionary> edits;
    const auto subscription = store.context()->didChangeObjects().subscribe([&](const ContextNotification& changes) {
        for (const ObjectRef& object : changes.updatedObjects.objects)
            edits[*object->value("title").getIf<QString>()] = object->changedValuesForCurrentEvent();
        for (const ObjectRef& object : changes.insertedObjects)
            edits["inserted " + *object->value("title").getIf<QString>()] = object->changedValuesForCurrentEvent();
    });
    // Sends out the announcement at once, so the callback has run before the map is returned.
    store.context()->processPendingChanges();
    return edits;
}

TEST(ChangingValues, AListChangesAsItsObjectsDoOneByOne)
{
    // Listed by title, not by key, with an inserted, an edited, a deleted and an unchanged book, and one twice.
    const auto change = [](SampleStore& store, const auto& setCopies) {
        // Saved with the very value that is set later, so this book is the one that must not be
        // reported as changed.
        store.book("Glass & Ember")->setValue(7, "copies");
        store.save();
        store.book("The Salt Road")->setValue("Salt", "isbn");
        store.context()->deleteObject(store.book("Field Notes"));
        ObjectList books = store.fetchAll("Book", "title");
        books.append(store.insert("Book", {{"title", "Draft"}}));
        books.append(store.book("Winter Orchard"));
        // Announces the preparations first; otherwise they would mix with the edits that are to be
        // compared.
        store.context()->processPendingChanges();
        setCopies(store, books);
        const auto edits = announcedEdits(store);
        store.save();
        return std::pair(edits, GraphSnapshot(store.context()).dump());
    };
    SampleStore oneByOne;
    SampleStore asList;
    const auto [editsOneByOne, graphOneByOne] = change(oneByOne, [](SampleStore&, const ObjectList& books) {
        for (const ObjectRef& book : books) {
            // Skips books that already have the value, which is what the list call is expected to
            // do by itself. It also makes the second visit to the repeated book do nothing.
            if (book->value("copies") != Value(7))
                book->setValue(7, "copies");
        }
    });
    const auto [editsAsList, graphAsList] = change(asList, [](SampleStore& store, const ObjectList& books) {
        store.context()->changeValue(books, 7, store.attribute("Book.copies"));
    });

    EXPECT_EQ(editsAsList, editsOneByOne);
    // Four of the five listed books change: The Salt Road, Winter Orchard, A Map of Tides and the
    // inserted Draft.
    EXPECT_EQ(editsAsList.size(), 4);
    EXPECT_EQ(graphAsList.firstDifferenceFrom(graphOneByOne), std::nullopt);
    EXPECT_FALSE(editsAsList.contains("Glass & Ember"));
    // Five rows again, as Field Notes is gone and Draft has come.
    EXPECT_EQ(asList.sql("SELECT ZCOPIES FROM ZBOOK ORDER BY Z_PK"), (SqlConnection::Rows{{7}, {7}, {7}, {7}, {7}}));
}

/// By the paths of the objects' IDs, which two stores share.
QString pathOf(const ObjectRef& object)
{
    return object->objectID().uriRepresentation().path();
}

// Takes a value that holds one object, a list or nothing, and gives an empty list for the last.
QStringList pathsOf(const Value& related)
{
    QStringList paths;
    if (const ObjectRef target = related.object())
        paths << pathOf(target);
    // The conditional yields a list of its own, which lives until the loop ends, so the empty case
    // needs no branch.
    for (const ObjectRef& member : related.objects() ? *related.objects() : ObjectList())
        paths << pathOf(member);
    return paths;
}

TEST(ChangingMembers, AListRemovedEndsAsRemovingEachObjectDoes)
{
    // Each owner loses a list sorted by title, not by key, which holds members, other objects, a deleted member, a new
    // object and one member twice.
    struct Case {
        // A property path and its value joined by "=", which are split again to find the owner.
        QString owner;
        QString relationship;
        // An entity. All its objects go into the list, whether they belong to the owner or not.
        QString members;
    };
    // The relationships differ in kind: one owner per member, an ordered list, members shared by
    // several owners and, in the last case, no inverse.
    const std::vector<Case> cases{{"Person.name=Mara Ellison", "Author.books", "Book"},
                                  {"Book.title=The Salt Road", "Book.chapters", "Chapter"},
                                  {"Genre.name=Fiction", "Genre.books", "Book"},
                                  {"Person.name=Ada Lindqvist", "Member.readingList", "Book"},
                                  {"Person.name=Ada Lindqvist", "Member.wishlist", "Book"}};
    const auto remove = [](SampleStore& store, const Case& test, const auto& removeMembers) {
        const QStringList owner = test.owner.split('=');
        const ObjectRef object = store.find(owner[0], owner[1]);
        ObjectList members = store.fetchAll(test.members, "title");
        // The second by title is deleted after the fetch, so the list still contains it.
        store.context()->deleteObject(members.at(1));
        members.append(store.insert(test.members, {{"title", "Draft"}}));
        members.append(members.at(0));
        // Closes the preparations, so that the map below records the removal alone.
        store.context()->processPendingChanges();

        // Object path, then property name, then the paths of the members before the change.
        std::map<QString, std::map<QString, QStringList>> announced;
        const auto subscription =
            store.context()->didChangeObjects().subscribe([&](const ContextNotification& changes) {
                for (const ObjectRef& updated : changes.updatedObjects.objects) {
                    for (const auto& [name, before] : updated->changedValuesForCurrentEvent())
                        announced[pathOf(updated)][name] = pathsOf(before);
                }
            });
        removeMembers(object, members, store.relationship(test.relationship));
        store.context()->processPendingChanges();
        // Taken before the save, so it tells what the context counts while the removal is still
        // pending.
        const int count = *object->count(store.relationship(test.relationship));
        store.save();
        return std::tuple(announced, count, GraphSnapshot(store.context()).dump());
    };
    for (const Case& test : cases) {
        // Fresh stores for every case, since a removal changes what the next one would find.
        SampleStore oneByOne;
        SampleStore asList;
        const auto [announcedEach, countEach, graphEach] =
            remove(oneByOne, test, [](const ObjectRef& owner, const ObjectList& members, const auto* relationship) {
                for (const ObjectRef& member : members)
                    owner->removeObject(member, relationship);
            });
        const auto [announcedList, countList, graphList] =
            remove(asList, test, [](const ObjectRef& owner, const ObjectList& members, const auto* relationship) {
                owner->removeObjects(members, relationship);
            });

        const std::string name = test.relationship.toStdString();
        // Two empty maps would be equal as well, so this makes sure that something was announced.
        EXPECT_FALSE(announcedList.empty()) << name;
        EXPECT_EQ(announcedList, announcedEach) << name;
        // The list holds every object of the entity, so no member can be left.
        EXPECT_EQ(countList, 0) << name;
        EXPECT_EQ(countEach, 0) << name;
        EXPECT_EQ(graphList.firstDifferenceFrom(graphEach), std::nullopt) << name;
    }
}

TEST(Deleting, ACascadeMayBeVeryDeep)
{
    TestStore store(R"(<entity name="Node">
        <relationship name="next" optional="YES" deletionRule="Cascade" destinationEntity="Node"/></entity>)");
    // Writes 20000 rows past the context, where i % 20000 + 1 makes each row point to the next and
    // the last one back to the first. The cascade must get through this depth without a call
    // nested per node, which could use up the stack, and must stop when it returns to a deleted
    // node.
    store.sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
              "INSERT INTO ZNODE SELECT i, 1, 1, i % 20000 + 1 FROM n");
    store.context()->deleteObject(store.fetchAll("Node").at(0));
    store.save();
    EXPECT_TRUE(store.fetchAll("Node").isEmpty());
}

TEST(Validating, SaysWhatIsWrongWithAValue)
{
    // Each case has a property path, a bad value, and the expected code and message. The numbers
    // lie outside the type or the rule: a signed 16-bit integer ends at 32767, a 32-bit one begins
    // at -2147483648, and 61 characters are one more than the 60 allowed.
    const std::vector<std::tuple<QString, Value, int, QString>> cases{
        {"Book.title", {}, 1570, "“title” is a required value."},
        {"Book.pages", 0, 1620, "“pages” must be at least 1."},
        {"Book.pages", 70000, 1610, "“pages” is too large for a 16-bit integer."},
        {"Book.copies", -5'000'000'000, 1620, "“copies” is too small for a 32-bit integer."},
        {"Book.rating", 1e300, 1610, "“rating” is too large for a float."},
        {"Book.words", 1.5, 1550, "“words” cannot hold this kind of value."},
        {"Book.weight", std::nan(""), 1550, "“weight” cannot hold this kind of value."},
        {"Member.name", QString(61, 'x'), 1660, "“name” is too long: its length must be at most 60."},
        {"Member.email", "nobody", 1680, "“email” must match the pattern “.+@.+”."},
    };
    const SampleStore store;
    for (const auto& [path, value, code, message] : cases) {
        const ObjectRef object = store.fetchAll(path.section('.', 0, 0)).at(0);
        // Setting the bad value isn't refused; the error comes from the validation in the next
        // line.
        object->setValue(value, store.property(path));
        // A value that passes by mistake turns into code 0, so the test reports a mismatch and has
        // an error to read in either case.
        const NSError error = object->validateForUpdate().value_or(NSError(0, "passes"));
        EXPECT_EQ(error.code, code);
        EXPECT_EQ(error.message(), message);
        EXPECT_EQ(error.validationKey, path.section('.', 1));
        // Restores the object for the next case. A bad value left behind would be reported
        // together with the next one, as several errors in one.
        store.context()->refresh(object, NSManagedObjectContext::UnsavedChanges::Discard);
    }
}

TEST(Validating, ChecksTheStoredValuesOfAnUpdatedObjectToo)
{
    const SampleStore store;
    // Written before the book is first read, so the context loads these values as they are.
    store.sql("UPDATE ZBOOK SET ZTITLE = NULL, ZPAGES = 0, ZISBN = NULL WHERE Z_PK = 1");
    const ObjectRef book = store.fetchAll("Book").at(0);
    // An edit of a sound value makes the book an updated one, and its stored title and pages are
    // then checked as well.
    book->setValue(9, "copies");
    const NSError error = book->validateForUpdate().value_or(NSError(0, "passes"));
    std::vector<int> codes;
    std::ranges::transform(error.detailedErrors, std::back_inserter(codes), &NSError::code);
    // The missing title and the 0 pages are reported. The missing ISBN isn't, as that value may be
    // absent.
    EXPECT_THAT(codes, UnorderedElementsAre(1570, 1620));
}

TEST(Validating, CountsMembersAndRefusesAbstractObjects)
{
    TestStore store(R"(<entity name="Team" isAbstract="YES">
        <relationship name="pair" optional="YES" toMany="YES" minCount="2" maxCount="2" destinationEntity="Team"/>
        </entity>)");
    const ObjectRef team = store.insert("Team");
    // Each round validates first and then adds a member, so the codes belong to 0, 1, 2 and 3
    // members. None is fine because the relationship is optional, 1 is too few, 2 is right and 3
    // is too many.
    for (const int code : {0, 1580, 0, 1590}) {
        EXPECT_EQ(team->validateForUpdate().value_or(NSError(0, {})).code, code);
        team->addObject(store.insert("Team"), store.relationship("Team.pair"));
    }
    // After the loop there are four members. Validating for insert adds the complaint about the
    // abstract entity to the one about the count, which makes two errors under a common code.
    const NSError error = team->validateForInsert().value_or(NSError(0, {}));
    EXPECT_EQ(error.code, NSValidationMultipleErrorsError);
    EXPECT_EQ(error.detailedErrors.size(), 2);
}

} // namespace

} // namespace Testing
