/*
 * Hands a model to TestStore and, unless it is to stay empty, fills the store with a few linked
 * objects, saves them and reopens it. Objects are inserted before those that refer to them:
 * people, publisher and genres before the books, and the books before the members. Links are set
 * from one side, and the model's inverses supply the other. The header lists the contents, so a
 * change to the data or to the order of insertion has to be made there too.
 */
#include "SampleStore.h"

#include <QTimeZone>

namespace Testing {

using Persistence::ObjectList;

namespace {

// Entities and fetch requests stand side by side without a root element, so this is a fragment of
// a model and not a whole XML document. An inverse is named on both of its sides, and friends is
// its own inverse. The delete rules differ on purpose of use: deleting a book takes its chapters
// along, deleting a member takes the card, and a publisher that still has books cannot be deleted.
// The comparison in LongBooks is written as &gt;= because it stands inside an XML attribute.
constexpr auto sampleModel = R"xml(
<entity name="Person" isAbstract="YES">
    <attribute name="name" attributeType="String" minValueString="1" maxValueString="60"/>
    <attribute name="email" optional="YES" attributeType="String" regularExpressionString=".+@.+"/>
    <attribute name="birthday" optional="YES" attributeType="Date"/>
    <relationship name="friends" optional="YES" toMany="YES" deletionRule="Nullify" destinationEntity="Person"
                  inverseName="friends"/>
</entity>
<entity name="Author" parentEntity="Person">
    <attribute name="bookCount" optional="YES" attributeType="Integer 32" derived="YES"
               derivationExpression="books.@count"/>
    <relationship name="books" optional="YES" toMany="YES" deletionRule="Nullify" destinationEntity="Book"
                  inverseName="author"/>
</entity>
<entity name="Member" parentEntity="Person">
    <relationship name="card" optional="YES" deletionRule="Cascade" destinationEntity="Card" inverseName="holder"/>
    <relationship name="favourite" optional="YES" deletionRule="Nullify" destinationEntity="Book"/>
    <relationship name="readingList" optional="YES" toMany="YES" ordered="YES" deletionRule="Nullify"
                  destinationEntity="Book" inverseName="readers"/>
    <relationship name="wishlist" optional="YES" toMany="YES" deletionRule="Nullify" destinationEntity="Book"/>
</entity>
<entity name="Book" representedClassName="Library.Book">
    <attribute name="title" attributeType="String"/>
    <attribute name="isbn" optional="YES" attributeType="String"/>
    <attribute name="pages" optional="YES" attributeType="Integer 16" minValueString="1" maxValueString="5000"/>
    <attribute name="copies" optional="YES" attributeType="Integer 32" defaultValueString="1"/>
    <attribute name="words" optional="YES" attributeType="Integer 64"/>
    <attribute name="price" optional="YES" attributeType="Decimal"/>
    <attribute name="rating" optional="YES" attributeType="Float" minValueString="0" maxValueString="5"/>
    <attribute name="weight" optional="YES" attributeType="Double"/>
    <attribute name="isAvailable" optional="YES" attributeType="Boolean"/>
    <attribute name="published" optional="YES" attributeType="Date"/>
    <attribute name="identifier" optional="YES" attributeType="UUID"/>
    <attribute name="link" optional="YES" attributeType="URI"/>
    <attribute name="cover" optional="YES" attributeType="Binary" allowsExternalBinaryDataStorage="YES"/>
    <attribute name="layout" optional="YES" attributeType="Transformable" valueTransformerName="LayoutTransformer"/>
    <attribute name="note" optional="YES" transient="YES" attributeType="String"/>
    <relationship name="author" optional="YES" deletionRule="Nullify" destinationEntity="Author" inverseName="books"/>
    <relationship name="chapters" optional="YES" toMany="YES" ordered="YES" deletionRule="Cascade"
                  destinationEntity="Chapter" inverseName="book"/>
    <relationship name="genres" optional="YES" toMany="YES" deletionRule="Nullify" destinationEntity="Genre"
                  inverseName="books"/>
    <relationship name="publisher" optional="YES" deletionRule="Nullify" destinationEntity="Publisher"
                  inverseName="books"/>
    <relationship name="readers" optional="YES" toMany="YES" deletionRule="Nullify" destinationEntity="Member"
                  inverseName="readingList"/>
    <fetchedProperty name="bySameAuthor" optional="YES">
        <fetchRequest name="request" entity="Book"
                      predicateString="author == $FETCH_SOURCE.author AND SELF != $FETCH_SOURCE"/>
    </fetchedProperty>
    <uniquenessConstraints>
        <uniquenessConstraint><constraint value="isbn"/></uniquenessConstraint>
    </uniquenessConstraints>
</entity>
<entity name="Chapter">
    <attribute name="title" optional="YES" attributeType="String"/>
    <relationship name="book" optional="YES" deletionRule="Nullify" destinationEntity="Book" inverseName="chapters"/>
</entity>
<entity name="Genre">
    <attribute name="name" optional="YES" attributeType="String"/>
    <relationship name="books" optional="YES" toMany="YES" deletionRule="Nullify" destinationEntity="Book"
                  inverseName="genres"/>
</entity>
<entity name="Publisher">
    <attribute name="name" optional="YES" attributeType="String"/>
    <relationship name="books" optional="YES" toMany="YES" deletionRule="Deny" destinationEntity="Book"
                  inverseName="publisher"/>
</entity>
<entity name="Card">
    <attribute name="number" optional="YES" attributeType="Integer 32"/>
    <relationship name="holder" optional="YES" deletionRule="Nullify" destinationEntity="Member" inverseName="card"/>
</entity>
<fetchRequest name="AvailableBooks" entity="Book" predicateString="isAvailable == YES"/>
<fetchRequest name="LongBooks" entity="Book" predicateString="pages &gt;= 500"/>
)xml";

// Noon in UTC is the same calendar day in zones from 12 hours behind to just under 12 hours ahead,
// so a date seldom shifts when it is shown in local time.
Keel::Date day(int year, int month, int dayOfMonth)
{
    return Keel::Date::fromDateTime(QDateTime(QDate(year, month, dayOfMonth), QTime(12, 0), QTimeZone::utc()));
}

} // namespace

SampleStore::SampleStore(Content content)
    : TestStore(sampleModel)
{
    // The model is in place by now, so an empty store can take objects of each concrete entity; it
    // is neither saved nor reopened here.
    if (content == Content::Empty)
        return;
    // Must come before addMembers, which looks up books by their titles.
    addBooks();
    addMembers();
    // Until here the objects are merely pending in the context. The references to them were locals
    // of the two functions, so none is carried over into the reopened store.
    save();
    // Tests start as a user does: with nothing read and nothing announced.
    reopen();
}

void SampleStore::addBooks()
{
    // The one author with each attribute of Person. Three books below name her, so her derived
    // bookCount comes to 3; it is not set here, since the model computes it from books.
    const auto mara =
        insert("Author", {{"name", "Mara Ellison"}, {"email", "mara@example.com"}, {"birthday", day(1968, 3, 14)}});
    // No email, which is optional. The third author has just a name, the one attribute that Person
    // requires.
    const auto tomas = insert("Author", {{"name", "Tomás Ibarra"}, {"birthday", day(1981, 11, 2)}});
    insert("Author", {{"name", "Noor Haddad"}});
    // Two books refer to this publisher, so its Deny rule has something to act on.
    const auto harbour = insert("Publisher", {{"name", "Harbour Press"}});
    const auto fiction = insert("Genre", {{"name", "Fiction"}});
    const auto travel = insert("Genre", {{"name", "Travel"}});
    // Inserts a new chapter for each title on each call. Chapters cannot be shared between books,
    // because their inverse, book, is to-one. The order of the titles becomes the order of the
    // relationship, which the model declares as ordered.
    const auto chapters = [this](const QStringList& titles) {
        ObjectList list;
        for (const auto& title : titles)
            list.append(insert("Chapter", {{"title", title}}));
        return list;
    };

    // Sets each attribute that the store keeps; note is transient and left out. The readers are
    // not given here either, as they follow from the reading lists in addMembers. Each book needs
    // an ISBN of its own, because the model has a uniqueness constraint on it.
    insert("Book", {{"title", "The Salt Road"},
                    {"isbn", "978-0-00-000001-9"},
                    {"pages", 312},
                    {"copies", 4},
                    {"words", 88400},
                    {"price", 18.5},
                    {"rating", 4.5},
                    {"weight", 0.42},
                    {"isAvailable", true},
                    {"published", day(2014, 5, 6)},
                    {"identifier", QUuid("{6F1C2A9E-3B7D-4E58-9A10-C4D2E8F7B351}")},
                    {"link", QUrl("https://example.com/books/salt-road")},
                    {"cover", QByteArray(2048, 'c')},
                    {"layout", QByteArray("two columns")},
                    {"author", mara},
                    {"publisher", harbour},
                    {"genres", ObjectList{fiction, travel}},
                    {"chapters", chapters({"Departure", "The Flats", "Arrival"})}});
    // With 548 pages and isAvailable false, this one matches the template LongBooks but not
    // AvailableBooks; The Salt Road, with 312 pages, is the reverse.
    insert("Book", {{"title", "Winter Orchard"},
                    {"isbn", "978-0-00-000002-6"},
                    {"pages", 548},
                    {"copies", 2},
                    {"price", 24},
                    {"rating", 3.75},
                    {"isAvailable", false},
                    {"published", day(2018, 10, 23)},
                    {"author", mara},
                    {"publisher", harbour},
                    {"genres", ObjectList{fiction}},
                    {"chapters", chapters({"Frost", "Blossom"})}});
    // No copies are given, so the model's default of 1 applies. There are no chapters and no
    // publisher, which makes the empty side of these relationships available to tests.
    insert("Book", {{"title", "A Map of Tides"},
                    {"isbn", "978-0-00-000003-3"},
                    {"pages", 204},
                    {"price", 12.99},
                    {"rating", 4},
                    {"isAvailable", true},
                    {"published", day(2009, 2, 17)},
                    {"author", tomas},
                    {"genres", ObjectList{travel}}});
    // The one book that both templates match: 671 pages and available. It has no rating, publisher
    // or genre.
    insert("Book", {{"title", "Glass & Ember"},
                    {"isbn", "978-0-00-000004-0"},
                    {"pages", 671},
                    {"copies", 7},
                    {"price", 29.9},
                    {"isAvailable", true},
                    {"published", day(2023, 9, 1)},
                    {"author", mara}});
    // Apart from copies, which takes its default of 1, the other attributes stay nil. Neither
    // template matches it, since a nil page count is not 500 or more and a nil isAvailable is not
    // YES.
    insert("Book", {{"title", "Field Notes"}, {"isbn", "978-0-00-000005-7"}});
}

// The titles passed to book() must be spelled exactly as in addBooks, because they are the search
// key.
void SampleStore::addMembers()
{
    // The reading list runs against the order in which the books were inserted: A Map of Tides is
    // the third book and The Salt Road the first. A test can thus tell the kept order from the
    // order of keys. The card is inserted while the arguments are built, so it exists before its
    // holder.
    const auto ada = insert("Member", {{"name", "Ada Lindqvist"},
                                       {"email", "ada@example.org"},
                                       {"card", insert("Card", {{"number", 1001}})},
                                       {"favourite", book("The Salt Road")},
                                       {"readingList", ObjectList{book("A Map of Tides"), book("The Salt Road")}},
                                       {"wishlist", ObjectList{book("Glass & Ember")}}});
    // Ada has to exist by now. The friendship is set on Ben alone and reaches her because friends
    // is its own inverse.
    insert("Member", {{"name", "Ben Okafor"}, {"friends", ObjectList{ada}}});
}

} // namespace Testing
