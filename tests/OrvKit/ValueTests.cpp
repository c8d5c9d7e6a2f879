/*
 * Checks the typed values read from and written to managed objects, and the short text made from
 * object IDs. An ObjectValue pairs a kind with a payload that may be nil; reading picks the kind
 * from the attribute's type, and a payload that does not fit the kind becomes nil. Writing through
 * setObjectValue() compares first, while setValueForAttribute() does not.
 */
#include <OrvKit/NSManagedObject+Values.h>
#include <OrvKit/NSManagedObjectID+HumanReadable.h>
#include <support/base/SampleStore.h>

#include <gmock/gmock.h>

#include <cmath>

using OrvKit::AttributeType;
using OrvKit::attributeType;
using OrvKit::EntityName;
using OrvKit::humanReadableRepresentation;
using OrvKit::KeyForm;
using OrvKit::ObjectUrlKind;
using OrvKit::ObjectValue;
using OrvKit::objectValue;
using OrvKit::setObjectValue;
using OrvKit::setValueForAttribute;
using OrvKit::valueForAttribute;
using Persistence::NSAttributeType;
using Persistence::Value;
using Testing::SampleStore;

TEST(ObjectValue, EveryAttributeTypeReadsAsItsKind)
{
    const SampleStore store;
    const auto book = store.book("The Salt Road");
    const std::pair<const char*, ObjectValue> cases[] = {
        {"title", ObjectValue::string("The Salt Road")},
        {"pages", ObjectValue::integer(312)},
        {"copies", ObjectValue::integer(4)},
        {"words", ObjectValue::integer(88400)},
        {"price", ObjectValue::doubleNumber(18.5)},
        {"rating", ObjectValue::doubleNumber(4.5)},
        {"weight", ObjectValue::doubleNumber(0.42)},
        {"isAvailable", ObjectValue::boolean(true)},
        {"published", ObjectValue::date(Keel::Date{421070400})},
        {"identifier", ObjectValue::uuid(QUuid("{6F1C2A9E-3B7D-4E58-9A10-C4D2E8F7B351}"))},
        {"link", ObjectValue::uri(QUrl("https://example.com/books/salt-road"))},
        {"cover", ObjectValue::binary(QByteArray(2048, 'c'))},
        {"layout", ObjectValue::transformable(QByteArray("two columns"))},
    };
    for (const auto& [name, expected] : cases) {
        // A nil expectation could match a failed reading, so it is ruled out before the
        // comparison.
        EXPECT_FALSE(expected.rawValue().isNil()) << name;
        EXPECT_EQ(objectValue(book, name), expected) << name;
    }
    EXPECT_EQ(attributeType(NSAttributeType::Composite), AttributeType::Undefined);
    // A number outside the known types is mapped to Undefined too, instead of failing.
    EXPECT_EQ(attributeType(static_cast<NSAttributeType>(9900)), AttributeType::Undefined);
}

TEST(ObjectValue, ConvertsNumbersExactlyAndNothingElse)
{
    // A number converts if nothing is lost: 5.0 becomes 5, while 5.5 and 1e300, which is beyond 64
    // bits, give nil. As a Boolean, 1 is true and 2 is nil. Strings are not parsed, so "5" is no
    // integer and an address is no Uri. An empty string remains a value and does not turn into
    // nil.
    const std::tuple<Value, AttributeType, QVariant> cases[] = {
        {5.0, AttributeType::Integer, qint64(5)}, {5.5, AttributeType::Integer, {}},
        {1e300, AttributeType::Integer, {}},      {"5", AttributeType::Integer, {}},
        {5, AttributeType::Double, 5.0},          {5, AttributeType::String, {}},
        {1, AttributeType::Boolean, true},        {2, AttributeType::Boolean, {}},
        {Value(), AttributeType::Boolean, {}},    {"https://example.com", AttributeType::Uri, {}},
        {"", AttributeType::String, QString("")}, {"text", AttributeType::Transformable, {}},
    };
    for (const auto& [value, type, expected] : cases) {
        const QVariant payload = ObjectValue(value, type).rawValue().toVariant();
        // QVariant compares numbers across types, so 5 would equal 5.0; the meta types must match
        // as well.
        EXPECT_TRUE(payload == expected && payload.metaType() == expected.metaType())
            << qPrintable(value.description());
    }
    // A kind without an object value ends the process, unlike a mismatched payload, which gives
    // nil.
    EXPECT_DEATH(ObjectValue(1, AttributeType::ObjectId), "no object value");
}

TEST(ObjectValue, ComparesByKindAndPayload)
{
    // Two nil values still differ when their kinds do, and in the next line nil differs from an
    // empty string.
    EXPECT_NE(ObjectValue::string({}), ObjectValue::integer({}));
    EXPECT_NE(ObjectValue::string({}), ObjectValue::string(""));
    EXPECT_NE(ObjectValue::binary("x"), ObjectValue::transformable("x"));
    EXPECT_NE(ObjectValue::doubleNumber(NAN), ObjectValue::doubleNumber(NAN));
    // The two zeros compare equal, so their hashes must agree too, or the set would hold two
    // entries.
    EXPECT_EQ((std::unordered_set{ObjectValue::doubleNumber(0.0), ObjectValue::doubleNumber(-0.0)}.size()), 1);

    // A nil payload of the right kind gives nullopt, whereas asking a string for its uri throws.
    EXPECT_EQ(ObjectValue::uri({}).uriValue(), std::nullopt);
    EXPECT_THAT([] { ObjectValue::string("x").uriValue(); },
                testing::ThrowsMessage<ObjectValue::Error>("Unexpected Object Value Type. Expected type: 'uri'"));
}

TEST(ObjectValue, TypedWriteLeavesAnObjectUnchangedWhenItRepeatsTheValue)
{
    const SampleStore store;
    const auto book = store.book("Winter Orchard");
    const auto* pages = store.attribute("Book.pages");

    // These three writes repeat what the book holds, including the nil word count, so none of them
    // may mark it as updated.
    setObjectValue(book, ObjectValue::integer(548), pages);
    setObjectValue(book, ObjectValue::doubleNumber(24), store.attribute("Book.price"));
    setObjectValue(book, ObjectValue::integer({}), store.attribute("Book.words"));
    EXPECT_FALSE(book->isUpdated());

    // The same 548 as before, but this function writes without comparing, which marks the book.
    setValueForAttribute(book, 548, pages);
    EXPECT_TRUE(book->isUpdated());
    setObjectValue(book, ObjectValue::integer({}), pages);
    // A typed nil clears the attribute to a null value.
    EXPECT_EQ(valueForAttribute(book, pages), Value());
}

TEST(HumanReadableID, NamesEntityAndKey)
{
    using enum ObjectUrlKind;
    using enum EntityName;
    using enum KeyForm;
    // Compact shortens temporary keys alone: p1-2 stays whole, while t4C9B-7E3D-0D8E3- keeps its
    // last group that is not empty, 0D8E3. A key without hyphens is its own last group, hence
    // "t…t7", and one of mere hyphens leaves nothing after the ellipsis. A URL without a key is
    // returned as it is.
    const std::tuple<const char*, ObjectUrlKind, EntityName, KeyForm, const char*> cases[] = {
        {"x-coredata://STORE/a/Person/p12", Permanent, Hidden, Full, "p12"},
        {"x-coredata://STORE/Person/p1-2", Permanent, Shown, Compact, "Person/p1-2"},
        {"x-coredata:///Person/t4C9B-7E3D-0D8E3-", Temporary, Shown, Compact, "Person/t…0D8E3"},
        {"x-coredata:///Person/t7", Temporary, Hidden, Compact, "t…t7"},
        {"x-coredata:///Person/--", Temporary, Hidden, Compact, "t…"},
        {"x-coredata://store/", Temporary, Hidden, Compact, "x-coredata://store/"},
    };
    for (const auto& [url, kind, entityName, form, expected] : cases)
        EXPECT_EQ(humanReadableRepresentation(QUrl(url), kind, entityName, form), QString(expected));

    SampleStore store;
    EXPECT_EQ(humanReadableRepresentation(store.book("Winter Orchard")->objectID(), Shown), "Book/p2");
    // A UUID has 36 characters, so at least 37 after the "t" means that the full form has more
    // than the UUID.
    EXPECT_THAT(humanReadableRepresentation(store.insert("Author")->objectID(), Shown).toStdString(),
                testing::MatchesRegex("Author/t[0-9A-F-]{37,}"));
}
