/*
 * Checks the table columns derived from an entity's properties, their archiving, and the predicate
 * made from search text. Each test builds a small store from an XML model, so the expected results
 * can be read off the model and the inserted values. The search test saves its objects and fetches
 * with the predicate, so it judges what is found and not how the predicate is written.
 */
#include "Requests.h"

#include <OrvUIObjects/PropertyColumn.h>
#include <OrvUIObjectsCore/NSEntityDescription+Properties.h>
#include <OrvUIObjectsCore/NSEntityDescription+Search.h>

namespace OrvUIObjects {
using OrvUIObjectsCore::bestSortDescriptor;
using OrvUIObjectsCore::searchPredicate;
using Persistence::NSFetchRequest;
using Persistence::Value;
using Testing::TestStore;

namespace {

// Properties are declared against the expected order, fetched property first and "b" before "a",
// so a column list that merely followed the model would fail. "a" and "A" differ only in case, and
// the transient attribute must get no column.
constexpr auto model = R"(
    <entity name="Thing">
        <fetchedProperty name="Same"><fetchRequest entity="Thing"/></fetchedProperty>
        <relationship name="Blob" optional="YES" destinationEntity="Blob"/>
        <attribute name="b" optional="YES" attributeType="Integer 16"/>
        <attribute name="a" optional="YES" attributeType="String"/>
        <attribute name="A" optional="YES" attributeType="Binary"/>
        <attribute name="scratch" optional="YES" transient="YES" attributeType="String"/>
    </entity>
    <entity name="Blob"><attribute name="data" optional="YES" attributeType="Binary"/></entity>)";

TEST(Properties, ColumnsAreAttributesThenRelationshipsThenFetchedPropertiesEachByName)
{
    const TestStore store(model);
    QStringList identifiers;
    QStringList sortKeys;
    for (const auto& column : tableColumns(store.entity("Thing"), "base", Sorting::Enabled)) {
        identifiers.append(column->identifier.rawValue());
        // A column that can't sort has no prototype. The Binary "A", the relationship and the
        // fetched property therefore appear among the identifiers but not among the keys.
        if (column->sortDescriptorPrototype)
            sortKeys.append(column->sortDescriptorPrototype->key);
    }

    EXPECT_THAT(identifiers, ElementsAre("base/AttributeColumn/A", "base/AttributeColumn/a", "base/AttributeColumn/b",
                                         "base/RelationshipColumn/Blob", "base/FetchedPropertyColumn/Same"));
    EXPECT_THAT(sortKeys, ElementsAre("a", "b"));
    EXPECT_EQ(bestSortDescriptor(store.entity("Thing")).key, "a");
    // The only attribute of Blob is Binary and can't be sorted by, so the descriptor falls back to
    // the object's ID.
    EXPECT_EQ(bestSortDescriptor(store.entity("Blob")).key, "objectID");
}

TEST(Properties, ColumnsSurviveArchiving)
{
    const TestStore store(model);
    AttributeColumn attribute("base", store.attribute("Thing.b"), Sorting::Enabled);
    attribute.width = 250;
    // Decoding takes the model as well as the archive, and must find the same attribute there.
    const AttributeColumn decoded(attribute.encode(), *store.model());
    EXPECT_EQ(decoded.attribute(), attribute.attribute());
    EXPECT_EQ(decoded.identifier, attribute.identifier);
    EXPECT_EQ(decoded.width, 250);
    EXPECT_TRUE(decoded.sortDescriptorPrototype);

    const QVariantMap archive = FetchedPropertyColumn("base", store.fetchedProperty("Thing.Same")).encode();
    // The key is spelled out, so renaming it fails here even while encoder and decoder still agree
    // with each other.
    EXPECT_EQ(archive["baseIdentifier"].toString(), "base");
    EXPECT_EQ(FetchedPropertyColumn(archive, *store.model()).title, "Same");
}

TEST(Search, ReadsTheTextAsAStringAnIntegerABooleanOrNil)
{
    TestStore store(R"(
        <entity name="Item">
            <attribute name="title" optional="YES" attributeType="String"/>
            <attribute name="count" optional="YES" attributeType="Integer 64"/>
            <attribute name="isDone" optional="YES" attributeType="Boolean"/>
            <attribute name="weight" optional="YES" attributeType="Double"/>
        </entity>
        <entity name="Point"><attribute name="x" optional="YES" attributeType="Double"/></entity>)");
    store.insert("Item", {{"title", "Café 42"}, {"count", 7}, {"isDone", false}});
    store.insert("Item", {{"title", "Vanilla"}, {"count", 42}, {"isDone", true}});
    // The weight of 7.0 is a decoy: searching for "7" must find the count of 7 in the first item
    // and not this one.
    store.insert("Item", {{"title", "100%"}, {"count", 1200}, {"isDone", false}, {"weight", 7.0}});
    store.insert("Item", {{"title", "Uncounted"}, {"isDone", false}});
    store.insert("Point", {{"x", 7.0}});
    store.save();
    const auto search = [&](const QString& entityName, const QString& text) {
        NSFetchRequest request;
        // No sort descriptor is set, yet the results are compared in order, so the expected titles
        // follow the order of insertion.
        request.entity = store.entity(entityName);
        request.predicate = searchPredicate(request.entity, text);
        return store.context()->fetch(request);
    };

    // Text matches anywhere in a title, ignoring case and accents, and integers match whole: "42"
    // finds one title and one count. "Nil" finds "Vanilla" by its letters and "Uncounted" by its
    // missing count; missing weights don't matter, or "Café 42" would appear too. The percent sign
    // is no wildcard. Spaces aren't trimmed, so " null" is plain text that no title contains.
    const std::pair<QString, std::vector<Value>> cases[] = {
        {"CAFE", {"Café 42"}},   {"42", {"Café 42", "Vanilla"}},
        {"7", {"Café 42"}},      {"1,200", {"100%"}},
        {"yes", {"Vanilla"}},    {"Nil", {"Vanilla", "Uncounted"}},
        {"null", {"Uncounted"}}, {" ", {"Café 42"}},
        {"%", {"100%"}},         {"7.5", {}},
        {" null", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(titles(search("Item", text)), expected) << text.toStdString();
    // With only a Double to search, the predicate must match nothing rather than everything, even
    // though x is 7.0.
    EXPECT_TRUE(search("Point", "7").isEmpty());
}

} // namespace
} // namespace OrvUIObjects
