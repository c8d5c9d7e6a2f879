/*
 * Tests what a fetch returns, in which order, and how the resulting ObjectList behaves through
 * edits, saves and reopenings. Several tests write rows with store.sql(), past the context, either
 * before a fetch to build large or awkward tables or after it to act as another program. The
 * results are compared with values worked out by hand or with a plain sort in memory. The last
 * tests take lists apart by position and look objects up in them.
 */
#include "Refusal.h"

#include <Persistence/predicate/NSPredicate.h>
#include <Persistence/values/ValueNotation.h>
#include <support/base/LogCatcher.h>
#include <support/base/SampleStore.h>

namespace Testing {

using Persistence::NSError;
using Persistence::NSManagedObject;
using Persistence::NSManagedObjectContext;
using Persistence::NSPersistentStoreCoordinator;
using Persistence::NSPredicate;
using Persistence::NSSortDescriptor;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::PredicateRef;
using Persistence::Value;

namespace {

using testing::ElementsAre;

/// Numbered from 1, with names that sort the other way round.
void addChapters(const SampleStore& store, int count)
{
    // Row i gets key i and the number 900000 - i, so row 1 sorts last by title. The numbers keep
    // six digits up to a count of 800000, which makes their order as text the same as their
    // numeric order.
    store.sql(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                      "INSERT INTO ZCHAPTER (Z_PK, Z_ENT, Z_OPT, ZTITLE) "
                      "SELECT i, (SELECT Z_ENT FROM Z_PRIMARYKEY WHERE Z_NAME = 'Chapter'), 1, "
                      "'A long common beginning ' || (900000 - i) FROM n")
                  .arg(count));
}

TEST(Fetching, WalksMoreRowsThanTheCacheHoldsInBothDirections)
{
    constexpr int count = 40'000;
    const SampleStore store(SampleStore::Content::Empty);
    addChapters(store, count);
    const ObjectList chapters = store.fetchAll("Chapter", "title");

    ASSERT_EQ(chapters.size(), count);
    for (int step = 0; step < 2 * count; ++step) {
        // Steps 0 to 39999 walk up; step 40000 gives 80000 - 1 - 40000 = 39999, and the walk comes
        // back down to 0.
        const int index = step < count ? step : 2 * count - 1 - step;
        ASSERT_EQ(chapters.at(index)->value("title"),
                  Value("A long common beginning " + QString::number(900000 - count + index)));
    }
}

TEST(Fetching, ReadsRowsAlongTheTableAsOneAtATime)
{
    // Authors and members share a table, and another program deletes some authors once they are listed.
    const SampleStore store(SampleStore::Content::Empty);
    store.sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
              "INSERT INTO ZPERSON (Z_PK, Z_ENT, Z_OPT, ZNAME) "
              "SELECT i, (SELECT Z_ENT FROM Z_PRIMARYKEY WHERE Z_NAME = IIF(i % 3 = 0, 'Member', 'Author')), 1, "
              "'Person ' || i FROM n");
    const ObjectList authors = store.fetchAll("Author");
    // Runs after the fetch, so the list still counts the deleted authors.
    store.sql("DELETE FROM ZPERSON WHERE Z_PK % 7 = 0");

    // A deleted author keeps its place and reads as nil: key 7 gives nil, while key 21 is a member
    // and gives no entry.
    std::vector<Value> expected;
    for (int key = 1; key <= 300; ++key) {
        if (key % 3 != 0)
            expected.push_back(key % 7 == 0 ? Value() : Value("Person " + QString::number(key)));
    }
    EXPECT_EQ(valuesOf(authors, "name"), expected);
}

TEST(Fetching, ReadsALargeValueWhenAskedAndKeepsTheRowWhereItCannotCompare)
{
    // Whether a refresh takes the new row of an object with an edit depends on whether the edited value had changed.
    const std::tuple<QString, Value, bool> cases[] = {{"isbn", "978-0-00-000009-5", true},
                                                      {"layout", QByteArray("small"), false}};
    for (const auto& [edited, value, takesNewRow] : cases) {
        SampleStore store;
        store.sql("UPDATE ZBOOK SET ZLAYOUT = zeroblob(5000) WHERE ZTITLE = 'Field Notes'");
        const ObjectRef book = store.book("Field Notes");
        EXPECT_EQ(book->value("layout"), Value(QByteArray(5000, '\0')));
        EXPECT_EQ(book->validateForUpdate(), std::nullopt);

        book->setValue(value, edited);
        // The title changes in the file while the context holds an edit to another attribute, so
        // the title shows whether the refresh took the new row. It does with the edited ISBN; with
        // the large layout the old title stays. The edit itself survives both ways.
        store.sql("UPDATE ZBOOK SET ZTITLE = 'Field Notes, revised' WHERE ZTITLE = 'Field Notes'");
        store.context()->refresh(book, NSManagedObjectContext::UnsavedChanges::Keep);
        EXPECT_EQ(book->value("title"), Value(takesNewRow ? "Field Notes, revised" : "Field Notes"))
            << qPrintable(edited);
        EXPECT_EQ(book->value(edited), value);
    }
}

TEST(Fetching, SortsIntegersExactlyAndTextsByCodePoint)
{
    SampleStore store(SampleStore::Content::Empty);
    // As a double, both largest and largest - 1 round to 2^63, so a sort through floating point
    // would not tell them apart.
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    const std::vector<Value> words{{}, -largest - 1, -1, 0, largest - 1, largest};
    // By code point U+FEFF comes before the emoji at U+1F600. In UTF-16 the emoji starts with the
    // unit D83D and would come first. The text with a zero after its "a" must stay apart from "a"
    // and sort before "ab".
    const std::vector<Value> titles{"", "a", QString("a") + QChar(0), "ab", QString(u'\uFEFF'), "😀"};
    // Saving after index 0 stores the objects 3, 5 and 0 and leaves 4, 2 and 1 pending, so the
    // first fetch has to merge the two groups. The titles are then sorted with nothing pending.
    for (const size_t index : {3, 5, 0, 4, 2, 1}) {
        store.insert("Book", {{"words", words[index]}, {"title", titles[index]}});
        if (index == 0)
            store.save();
    }

    EXPECT_EQ(valuesOf(store.fetchAll("Book", "words"), "words"), words);
    store.save();
    EXPECT_EQ(valuesOf(store.fetchAll("Book", "title"), "title"), titles);
}

/// Texts that tie in their first bytes, differ only late or in case, lie outside ASCII, hold a zero, or are nil.
const QStringList awkwardTexts{"NULL",
                               "''",
                               "'a'",
                               "'A'",
                               "'ab'",
                               "'B'",
                               "'b'",
                               "'e'",
                               "'é'",
                               "'É'",
                               "'z'",
                               "'日本'",
                               "'😀'",
                               "char(65279)",
                               "char(65533)",
                               "'A long common beginning 1'",
                               "'A long common beginning 10'",
                               "'A long common beginning 2'",
                               "'A long common beginninh'",
                               "CAST(x'6100' AS TEXT)",
                               "CAST(x'610062' AS TEXT)",
                               "'abcdefgh'",
                               "'abcdefghi'",
                               "'abcdefghé'",
                               "'ABCDEFGH'"};

/// Each awkward text several times, more than a short run holds, in rows whose order is none of the sorted ones.
void addAwkwardRows(const SampleStore& store, const QString& table, const QString& column, const QString& entity)
{
    const int count = 8 * int(awkwardTexts.size());
    // Multiplying by 7 shuffles the texts: rows 1 to 4 take 7, 14, 21 and 3. Each of the 25 texts
    // comes up eight times because 7 and 25 share no factor; a list whose length is a multiple of
    // 7 would leave texts out.
    QString text = QString("CASE i * 7 % %1").arg(awkwardTexts.size());
    for (int index = 0; index < awkwardTexts.size(); ++index)
        text += QString(" WHEN %1 THEN %2").arg(index).arg(awkwardTexts[index]);
    // The entity is an SQL expression, evaluated for each row, so it may use i to spread two
    // entities over one table. The END here closes the CASE built above.
    store.sql(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                      "INSERT INTO %2 (Z_PK, Z_ENT, Z_OPT, %3) SELECT i, %4, 1, %5 END FROM n")
                  .arg(count)
                  .arg(table, column, entity, text));
}

QString entityNumber(const QString& name)
{
    return QString("(SELECT Z_ENT FROM Z_PRIMARYKEY WHERE Z_NAME = '%1')").arg(name);
}

/// In the order of their IDs, then stably by comparing their values.
ObjectList sortedByComparing(const SampleStore& store, const QString& entity, const NSSortDescriptor& descriptor)
{
    std::vector<ObjectRef> objects;
    for (const ObjectRef& object : store.fetchAll(entity)) {
        if (object->entity()->isKindOf(store.entity(entity)))
            objects.push_back(object);
    }
    // Only "less than" moves an object forward, so equal texts stay in ID order whether the
    // descriptor ascends or descends.
    std::ranges::stable_sort(objects, [&](const ObjectRef& first, const ObjectRef& second) {
        return std::is_lt(descriptor.compare(Value(first), Value(second)));
    });
    return ObjectList(objects);
}

TEST(Fetching, SortsAwkwardTextsAsComparingThemDoes)
{
    SampleStore store(SampleStore::Content::Empty);
    addAwkwardRows(store, "ZCHAPTER", "ZTITLE", entityNumber("Chapter"));
    // Authors and members share a table, so that fetching one leaves out the rows of the other.
    addAwkwardRows(store, "ZPERSON", "ZNAME",
                   QString("iif(i % 3 = 0, %1, %2)").arg(entityNumber("Author"), entityNumber("Member")));

    const std::vector<std::pair<QString, QString>> keys{{"Chapter", "title"}, {"Person", "name"}, {"Author", "name"}};
    const auto expectAgreement = [&](const QString& stage) {
        for (const auto& [entity, key] : keys) {
            for (const bool ascending : {true, false}) {
                const NSSortDescriptor descriptor{key, ascending};
                const ObjectList fetched =
                    store.context()->fetch({.entity = store.entity(entity), .sortDescriptors = {descriptor}});
                EXPECT_EQ(fetched, sortedByComparing(store, entity, descriptor))
                    << (stage + ": " + entity + " by " + key + (ascending ? " ascending" : " descending"))
                           .toStdString();
            }
        }
    };
    expectAgreement("stored");

    // Unsaved objects are sorted with the stored rows.
    const ObjectList chapters = store.fetchAll("Chapter");
    // Takes the title of the next chapter, whose index is no multiple of 3 and so still has its
    // stored title.
    for (int index = 0; index < 40; index += 3)
        chapters.at(index)->setValue(chapters.at(index + 1)->value("title"), "title");
    // Copied titles make the new objects tie with existing ones, so the order among ties is tested
    // across saved and unsaved objects.
    for (int index = 0; index < 30; ++index)
        store.insert("Chapter", {{"title", chapters.at(index * 5)->value("title")}});
    expectAgreement("unsaved");
}

TEST(Fetching, LeavesOutPendingChangesOnRequest)
{
    SampleStore store;
    store.insert("Genre", {{"name", "Poetry"}});
    // Leaves one insertion and one deletion pending. The usual fetch reflects both; without
    // pending changes the deleted genre is back, still with its name, and the new one is missing.
    store.context()->deleteObject(store.find("Genre.name", "Travel"));

    EXPECT_THAT(valuesOf(store.fetchAll("Genre"), "name"), ElementsAre("Fiction", "Poetry"));
    EXPECT_THAT(
        valuesOf(store.context()->fetch({.entity = store.entity("Genre"), .includesPendingChanges = false}), "name"),
        ElementsAre("Fiction", "Travel"));
}

TEST(Fetching, FailsWithOneLineForWhatCannotBeEvaluated)
{
    const SampleStore store;
    // An unknown key, a predicate marked as unsupported and a variable without a value. Building
    // them must succeed; it is the fetch that throws.
    for (const PredicateRef& predicate :
         {NSPredicate::withFormat("colour == 1"), NSPredicate::unsupported("SUBQUERY(…)"),
          NSPredicate::withFormat("title == $UNBOUND")}) {
        const LogCatcher log;
        EXPECT_THROW(store.context()->fetch({store.entity("Book"), predicate}), NSError);
        EXPECT_EQ(log.lines().size(), 1);
    }
}

TEST(Fetching, FetchedPropertiesFollowEdits)
{
    const SampleStore store;
    const ObjectRef book = store.book("The Salt Road");
    EXPECT_THAT(valuesOf(relatedObjects(book, "bySameAuthor"), "title"),
                ElementsAre("Winter Orchard", "Glass & Ember"));

    // The edit is neither saved nor followed by an explicit refetch, yet the count must go from
    // two to three.
    store.book("Field Notes")->setValue(book->value("author"), "author");
    EXPECT_EQ(book->count(store.property("Book.bySameAuthor")), 3);
}

TEST(Fetching, BrokenFetchedPropertiesHaveNoCount)
{
    // "bare" has no fetch request. "endless" asks about itself: an item would belong to it just
    // when nothing does, so no answer is consistent.
    TestStore store(R"(<entity name="Item">
        <fetchedProperty name="bare"/>
        <fetchedProperty name="endless">
            <fetchRequest name="request" entity="Item" predicateString="endless.@count == 0"/>
        </fetchedProperty></entity>)");
    const ObjectRef item = store.insert("Item");

    EXPECT_EQ(item->count(store.property("Item.bare")), std::nullopt);
    EXPECT_EQ(item->value("bare"), Value(ObjectList()));
    EXPECT_THROW(item->refetch(store.fetchedProperty("Item.bare")), NSError);
    // With one item in the store the result may be empty or hold that item; what matters is that
    // the evaluation ends.
    EXPECT_LE(relatedObjects(item, "endless").size(), 1);
}

TEST(Fetching, FindsObjectsWithEqualValues)
{
    SampleStore store;
    const ObjectRef saved = store.book("Field Notes");
    const ObjectRef movedAway = store.book("Winter Orchard");
    const ObjectRef twin = store.insert("Book", {{"isbn", saved->value("isbn")}});
    const ObjectRef heir = store.insert("Book", {{"isbn", movedAway->value("isbn")}});
    const ObjectRef blank = store.insert("Book");
    // Comes after heir has copied the ISBN. Heir's value is then still in the file, but no other
    // object holds it, so heir gets no entry. Blank and movedAway both have nil, which counts as
    // equal, and no object is listed as its own match.
    movedAway->setValue({}, "isbn");

    const std::unordered_map<ObjectRef, ObjectList> expected{
        {twin, {saved}}, {blank, {movedAway}}, {movedAway, {blank}}};
    EXPECT_EQ(store.context()->objectsWithEqualValues({twin, heir, blank, movedAway}, store.entity("Book"), {"isbn"}),
              expected);
}

TEST(Fetching, FindsEqualValuesOfManyObjectsWithoutAnIndex)
{
    SampleStore store(SampleStore::Content::Empty);
    addChapters(store, 5000);
    const ObjectList stored = store.fetchAll("Chapter");
    std::vector<ObjectRef> twins;
    twins.reserve(500);
    for (int index = 0; index < 500; ++index)
        twins.push_back(store.insert("Chapter", {{"title", stored.at(index)->value("title")}}));

    // Both keys must match together. Neither addChapters() nor the insertions set a book, so the
    // nil books agree and the title decides.
    const auto others = store.context()->objectsWithEqualValues(twins, store.entity("Chapter"), {"title", "book"});
    ASSERT_EQ(others.size(), twins.size());
    for (int index = 0; index < 500; ++index)
        EXPECT_EQ(others.at(twins[index]), ObjectList{stored.at(index)});
}

TEST(ObjectLists, FindAndRemoveByPosition)
{
    const SampleStore store;
    const ObjectList books = store.fetchAll("Book");
    ObjectList rest = books.without(1);
    // Positions count in the list as it was before the call: from books 0, 2, 3, 4 this takes 0
    // and 3. Removing one after the other would take 0 and 4 instead.
    rest.remove({0, 2});
    rest.append(books.at(0));

    EXPECT_EQ(rest, (ObjectList{books.at(2), books.at(4), books.at(0)}));
    EXPECT_EQ(books.size(), 5);
    EXPECT_EQ(books.indexesSharedWith(rest), (Keel::IndexSet{0, 2, 4}));
    EXPECT_EQ(rest.indexesOf({books.at(0), books.at(1)}), (std::unordered_map<ObjectRef, int>{{books.at(0), 2}}));
}

TEST(ObjectLists, FindObjectsByKeyAndEntity)
{
    SampleStore store;
    const ObjectList books = store.fetchAll("Book");
    const ObjectRef person = store.fetchAll("Person").at(0);
    // Books take positions 0 to 4, the person 5 and the unsaved books 6 to 8.
    ObjectList mixed = books;
    mixed.append(person);
    for (int index = 0; index < 3; ++index)
        mixed.append(store.insert("Book"));
    // The person and the first book have the same key, so a lookup by key alone would confuse
    // them.
    ASSERT_EQ(person->objectID().key(), books.at(0)->objectID().key());

    const struct {
        std::vector<ObjectRef> objects;
        Keel::IndexSet indexes;
    } cases[] = {
        {{books.at(0), books.at(2)}, {0, 2}},
        {{person}, {5}},
        {{books.at(1), person}, {1, 5}},
        {{mixed.at(7), books.at(1)}, {1, 7}},
        {{books.at(4), books.at(3), books.at(2), books.at(1), books.at(0)}, {0, 1, 2, 3, 4}},
    };
    for (const auto& [objects, indexes] : cases) {
        std::vector<const NSManagedObject*> wanted;
        std::ranges::transform(objects, std::back_inserter(wanted), &ObjectRef::get);
        EXPECT_EQ(mixed.indexesOfAll(wanted), indexes) << objects.size();
    }
}

TEST(ObjectLists, AsValuesAreEqualByTheirObjectsAndObjectsOrderByID)
{
    SampleStore store;
    const ObjectList genres = store.fetchAll("Genre");
    ASSERT_GE(genres.size(), 2);
    const ObjectList again = store.fetchAll("Genre");
    const ObjectList reversed{genres.at(1), genres.at(0)};

    EXPECT_EQ(Value(genres), Value(again));
    EXPECT_NE(Value(genres.objectsAt({0, 1})), Value(reversed));
    EXPECT_TRUE(Value(genres.at(0)).compare(genres.at(1)) == (genres.objectID(0) <=> genres.objectID(1)));
    EXPECT_EQ(Persistence::Notation::literal(reversed), QString("{<%1>, <%2>}")
                                                            .arg(genres.objectID(1).uriRepresentation().toString(),
                                                                 genres.objectID(0).uriRepresentation().toString()));
}

TEST(ObjectLists, SurviveASaveAndTheirContext)
{
    SampleStore store;
    store.insert("Genre", {{"name", "Poetry"}});
    const ObjectList genres = store.fetchAll("Genre");
    // Before the save the ID names no store and its last part starts with "t".
    EXPECT_TRUE(genres.objectID(2).uriRepresentation().toString().startsWith("x-coredata:///Genre/t"));

    store.save();
    EXPECT_EQ(genres.indexOf(store.find("Genre.name", "Poetry")), 2);
    const QString uuid = NSPersistentStoreCoordinator::metadataForPersistentStore(store.storeUrl()).uuid;
    // The list was not fetched again: its entry has taken on the permanent ID, with key 3 after
    // the two genres already stored.
    EXPECT_EQ(genres.objectID(2).uriRepresentation(), QUrl("x-coredata://" + uuid + "/Genre/p3"));

    store.reopen();
    // The list outlives its context. Its objects can still be reached, but the name now reads as
    // nil.
    EXPECT_EQ(genres.context(), nullptr);
    EXPECT_TRUE(genres.at(2)->value("name").isNil());
}

} // namespace

} // namespace Testing
