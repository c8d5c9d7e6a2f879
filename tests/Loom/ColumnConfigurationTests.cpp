/*
 * Tests how a stored column layout is merged with a table's own columns, how it is read from JSON,
 * and how item identifiers are joined from components. Both ways of applying a layout, to a
 * configuration and to the columns themselves, must give the same result.
 */
#include <Loom/ColumnConfiguration.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

using Loom::ColumnConfiguration;
using Loom::ItemIdentifier;
using Loom::TableColumn;
using Loom::TableColumns;

TEST(ColumnConfiguration, AStoredLayoutWinsForTheColumnsItNames)
{
    TableColumns columns;
    for (const char* name : {"a", "b", "c", "d"})
        columns.push_back(std::make_shared<TableColumn>(name));
    // Holds an unknown column, a width of 0 and a second entry for d, as a stale or damaged layout
    // might.
    const ColumnConfiguration stored{{{"gone", 10}, {"d", 250, true}, {"b", 0}, {"d", 70}}};
    // "gone" is dropped, the first entry for d wins, and the width of b falls back to 100. The
    // columns that the layout doesn't name follow in their own order.
    const ColumnConfiguration expected{{{"d", 250, true}, {"b", 100}, {"a", 100}, {"c", 100}}};

    EXPECT_EQ(ColumnConfiguration::fromColumns(columns).byMergingWithUnmodified(stored), expected);
    EXPECT_EQ(ColumnConfiguration::fromColumns(stored.columnsByApplying(columns)), expected);
}

TEST(ColumnConfiguration, ReadsItsOwnJsonAndNoOtherForm)
{
    const ColumnConfiguration configuration{{{"a", 120, true}, {"b"}}};
    EXPECT_EQ(ColumnConfiguration::fromJson(configuration.toJson()), configuration);
    // An entry with a missing key or a wrong type makes the whole layout fail, instead of being
    // skipped.
    for (const char* json : {R"({})", R"({"items": [1]})", R"({"items": [{"identifier": "a"}]})",
                             R"({"items": [{"identifier": "a", "isHidden": false, "width": "wide"}]})"})
        EXPECT_FALSE(ColumnConfiguration::fromJson(QJsonDocument::fromJson(json).object())) << json;
}

TEST(ItemIdentifier, DifferentComponentsGiveDifferentIdentifiers)
{
    EXPECT_EQ(ItemIdentifier("a").appending("b"), ItemIdentifier::fromComponents({"a", "b"}));
    EXPECT_NE(ItemIdentifier("a/b"), ItemIdentifier::fromComponents({"a", "b"}));
    // A slash within a component must be escaped, and so must the percent sign, or these two would
    // become the same identifier.
    EXPECT_NE(ItemIdentifier("a/b"), ItemIdentifier("a%2Fb"));
}
