/*
 * Exercises the helpers that count, compare, add, assign and remove related objects, using the
 * sample store. The fixture looks up five objects, and each test changes one side of a
 * relationship and then often reads the other, since the inverse has to follow. Whether a
 * relationship is ordered, and whether its inverse is to-one, decides the expected result.
 */
#include <OrvKit/NSManagedObject+Relationships.h>
#include <OrvKit/ObjectSet+Kind.h>
#include <support/base/SampleStore.h>

#include <gmock/gmock.h>

using OrvKit::addObject;
using OrvKit::assignObjects;
using OrvKit::count;
using OrvKit::kindOf;
using OrvKit::RelatedValue;
using OrvKit::relatedValue;
using OrvKit::setRelatedValue;
using OrvKit::unassign;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::ObjectSet;
using Persistence::Value;
using testing::ElementsAre;
using Testing::relatedObject;
using Testing::relatedObjects;
using Testing::SampleStore;
using testing::UnorderedElementsAre;
using Testing::valuesOf;

namespace {

class Relationships : public testing::Test {
protected:
    // Keeps the order of the related objects, so ordered relationships can be compared element by
    // element.
    static std::vector<Value> titles(const ObjectRef& owner, const QString& key)
    {
        return valuesOf(relatedObjects(owner, key), "title");
    }

    SampleStore store;
    ObjectRef saltRoad = store.book("The Salt Road");
    ObjectRef tides = store.book("A Map of Tides");
    ObjectRef notes = store.book("Field Notes");
    ObjectRef mara = store.person("Mara Ellison");
    ObjectRef ada = store.person("Ada Lindqvist");
};

} // namespace

TEST_F(Relationships, OnlyAnEmptyToOneHasNoCount)
{
    EXPECT_EQ(count(saltRoad, store.relationship("Book.author")), 1);
    // An empty to-one gives no number, whereas an empty to-many gives 0.
    EXPECT_EQ(count(notes, store.relationship("Book.author")), std::nullopt);
    EXPECT_EQ(count(saltRoad, store.relationship("Book.chapters")), 3);
    EXPECT_EQ(count(notes, store.relationship("Book.chapters")), 0);
    EXPECT_EQ(count(saltRoad, store.fetchedProperty("Book.bySameAuthor")), 2);
}

TEST_F(Relationships, ValuesCompareByKindAndMembers)
{
    // The same two members in both orders, to tell ordered values from unordered ones.
    const ObjectList forwards{tides, saltRoad};
    const ObjectList backwards{saltRoad, tides};
    EXPECT_EQ(relatedValue(ada, "readingList"), RelatedValue::orderedSet(forwards));
    EXPECT_NE(relatedValue(ada, "readingList"), RelatedValue::orderedSet(backwards));
    EXPECT_NE(relatedValue(ada, "readingList"), RelatedValue::set(forwards));
    // Both fall together in the hash set, so the hash has to ignore the order just as equality
    // does.
    EXPECT_EQ((std::unordered_set{RelatedValue::set(forwards), RelatedValue::set(backwards)}.size()), 1);
    EXPECT_NE(RelatedValue::set(forwards), RelatedValue::set(ObjectList{tides, notes}));
    // A set without members differs from a set that has no value. The next line gets the latter by
    // asking a person for a relationship that belongs to books.
    EXPECT_NE(relatedValue(notes, "genres"), RelatedValue::set(std::nullopt));
    EXPECT_EQ(RelatedValue(mara, store.relationship("Book.genres")), RelatedValue::set(std::nullopt));

    EXPECT_EQ(relatedValue(saltRoad, "author").all(), ObjectList{mara});
    EXPECT_EQ(relatedValue(notes, "author").all(), std::nullopt);
    // A to-one value is not converted to a set; asking for one throws.
    EXPECT_THROW(relatedValue(saltRoad, "author").asManagedObjectsSet(), Keel::ExceptionError);

    setRelatedValue(notes, relatedValue(saltRoad, "author"), "author");
    // Reverses the stored list, so the order of the value has to be carried over.
    setRelatedValue(ada, RelatedValue::orderedSet(backwards), "readingList");
    EXPECT_EQ(relatedObject(notes, "author"), mara);
    EXPECT_EQ(relatedObjects(ada, "readingList"), backwards);
}

TEST_F(Relationships, NewObjectIsAppendedOrReplaces)
{
    addObject(saltRoad, store.relationship("Book.chapters"))->setValue("Epilogue", "title");
    EXPECT_THAT(titles(saltRoad, "chapters"), ElementsAre("Departure", "The Flats", "Arrival", "Epilogue"));

    // Fetched before the new card is made, because afterwards the old one can no longer be reached
    // through its holder.
    const auto oldCard = relatedObject(ada, "card");
    const auto newCard = addObject(ada, store.relationship("Member.card"));
    EXPECT_TRUE(newCard->isInserted());
    EXPECT_EQ(relatedObject(newCard, "holder"), ada);
    EXPECT_EQ(relatedObject(oldCard, "holder"), nullptr);
}

TEST_F(Relationships, AssigningTakesObjectsFromTheirOwnerAndLeavesMembersAlone)
{
    const auto* books = store.relationship("Author.books");
    // None of these four calls has anything to do: the book is already Mara's, the tides are not
    // hers, and the last two lists are empty. They must not mark the context as changed, and
    // assigning nothing to a to-one must not clear it.
    assignObjects(mara, {saltRoad}, books);
    unassign(mara, {tides}, books);
    assignObjects(saltRoad, {}, store.relationship("Book.author"));
    unassign(saltRoad, {}, store.relationship("Book.author"));
    EXPECT_FALSE(store.context()->hasChanges());

    // A book has one author, so the tides leave their former owner, whose count falls to 0. Mara
    // gives up The Salt Road and again has three books.
    assignObjects(mara, {tides}, books);
    unassign(mara, {saltRoad}, books);
    EXPECT_THAT(titles(mara, "books"), UnorderedElementsAre("Winter Orchard", "A Map of Tides", "Glass & Ember"));
    EXPECT_EQ(count(store.person("Tomás Ibarra"), books), 0);

    assignObjects(notes, {mara}, store.relationship("Book.author"));
    EXPECT_EQ(relatedObject(notes, "author"), mara);
    unassign(notes, {mara}, store.relationship("Book.author"));
    EXPECT_EQ(relatedObject(notes, "author"), nullptr);
}

TEST_F(Relationships, WithoutAToOneInverseOnlyTheOwnersMembershipChanges)
{
    // The list was A Map of Tides, The Salt Road. The tides are already in it and keep their place
    // though named second here, and the notes go to the end.
    assignObjects(ada, {notes, tides}, store.relationship("Member.readingList"));
    EXPECT_THAT(titles(ada, "readingList"), ElementsAre("A Map of Tides", "The Salt Road", "Field Notes"));

    const auto travel = store.find("Genre.name", "Travel");
    // A genre has many books, so only this one pairing ends and the other book stays in it.
    unassign(saltRoad, {travel}, store.relationship("Book.genres"));
    EXPECT_THAT(titles(travel, "books"), ElementsAre("A Map of Tides"));

    assignObjects(ada, {notes}, store.relationship("Member.wishlist"));
    unassign(ada, {store.book("Glass & Ember")}, store.relationship("Member.wishlist"));
    EXPECT_THAT(titles(ada, "wishlist"), ElementsAre("Field Notes"));
}

TEST_F(Relationships, KindKeepsSubentities)
{
    const ObjectSet objects{mara, ada, notes};
    // Mara is an author and Ada is not, but both are kept as persons, because objects of
    // subentities count. Asking for authors leaves Mara alone.
    EXPECT_THAT(kindOf(objects, store.entity("Person")), UnorderedElementsAre(mara, ada));
    EXPECT_THAT(kindOf(objects, store.entity("Author")), ElementsAre(mara));
}
