/*
 * Checks the values and small views around the property rows: the items made from an object and
 * its properties, the text of a change, the type icon and the header. Each test builds its own
 * SampleStore, since nothing is shared between them. Items are compared as plain values without a
 * widget, while the icon and header are configured, read and cleared again, because a cleared one
 * must show nothing.
 */
#include <OrvAssets/Icons.h>
#include <OrvUIObject/ObjectView.h>
#include <OrvUIObject/TypeIcon.h>
#include <support/base/SampleStore.h>
#include <support/widgets/Finding.h>

#include <gmock/gmock.h>

using OrvUIObject::Change;
using OrvUIObject::Item;
using OrvUIObject::ObjectHeaderView;
using OrvUIObject::ObjectView;
using OrvUIObject::Properties;
using OrvUIObject::RelationItem;
using OrvUIObject::TypeIcon;
using Persistence::NSPropertyDescription;
using Persistence::ObjectList;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::SampleStore;
using Testing::shownTexts;

TEST(Items, FollowThePropertiesAndCarryOnlyTheirOwnMarks)
{
    SampleStore store;
    const auto book = store.book("The Salt Road");
    // Zero pages breaks a validation rule, and the author is cleared. The item for pages must then
    // carry a change and one error, while title stays free of both.
    book->setValue(0, "pages");
    book->setValue({}, "author");
    const Properties properties{store.property("Book.author"), store.property("Book.pages"),
                                store.property("Book.bySameAuthor"), store.property("Book.title")};

    Properties asked;
    // The callback says for each property whether it has utilities. It must be asked once per
    // property, in the order of the list, which asked records.
    const ObjectView::Configuration configuration(OrvKit::unifiedObject(book->entity(), book), properties,
                                                  [&](const NSPropertyDescription* property) {
                                                      asked.push_back(property);
                                                      return true;
                                                  });

    EXPECT_EQ(asked, properties);
    const auto& items = configuration.items;
    // Stops the test here if the count is wrong, as the indexes below would run past the end.
    ASSERT_EQ(items.size(), 4u);
    // A cleared to-one relationship has a count of nullopt rather than a number.
    EXPECT_EQ(items[0],
              (Item{RelationItem{true, OrvKit::UnifiedCount(std::nullopt), store.relationship("Book.author")}}));
    EXPECT_TRUE(items[1].attribute()->isChanged);
    EXPECT_EQ(items[1].errors().size(), 1u);
    // The item must hold the same errors that the configuration returns for the attribute's name.
    EXPECT_EQ(items[1].errors(), configuration.errors("pages"));
    EXPECT_EQ(items[2].property(), properties[2]);
    // The callback answered yes for this property too, but a fetched property gets no utilities
    // whatever it says.
    EXPECT_FALSE(items[2].hasUtils());
    EXPECT_FALSE(items[3].attribute()->isChanged);
    EXPECT_THAT(items[3].errors(), IsEmpty());
    // One invalid attribute is enough to flag the object as a whole.
    EXPECT_TRUE(configuration.snapshot().hasErrors);

    // Making the items again from the same input must give equal items with equal hashes: eight go
    // into the set and four remain.
    const auto again =
        ObjectView::Configuration::makeItems(*configuration.unifiedObject, properties, configuration.hasUtils);
    std::unordered_set<Item> distinct(items.begin(), items.end());
    distinct.insert(again.begin(), again.end());
    EXPECT_EQ(distinct.size(), 4u);
}

TEST(Change, DescribesItself)
{
    const SampleStore store(SampleStore::Content::Empty);
    // Only one value is given, so nothing stands between the colon and the arrow except spaces.
    const Change change{store.attribute("Book.pages"), OrvKit::ObjectValue::integer(5)};
    EXPECT_EQ(change.description(), "'pages':  →  'integer(5)'");
}

TEST(TypeIcon, ShowsTheKindOfEachPropertyAndHidesWithoutOne)
{
    using OrvAssets::typeIconBinaryData;
    using OrvAssets::typeIconBoolean;
    using OrvAssets::typeIconDate;
    using OrvAssets::typeIconFetchedProperty;
    using OrvAssets::typeIconNumber;
    using OrvAssets::typeIconString;
    using OrvAssets::typeIconToManyRelation;
    using OrvAssets::typeIconToOneRelation;
    using OrvAssets::typeIconTransformable;
    using OrvAssets::typeIconURI;
    using OrvAssets::typeIconUUID;
    const SampleStore store(SampleStore::Content::Empty);
    // Whole and decimal numbers share one icon and tooltip, while the three relation kinds at the
    // end each have their own.
    const std::vector<std::tuple<QString, QIcon, QString>> cases{
        {"pages", typeIconNumber(), "Number Attribute"},
        {"price", typeIconNumber(), "Number Attribute"},
        {"title", typeIconString(), "String Attribute"},
        {"isAvailable", typeIconBoolean(), "Boolean Attribute"},
        {"published", typeIconDate(), "Date Attribute"},
        {"cover", typeIconBinaryData(), "Binary Attribute"},
        {"identifier", typeIconUUID(), "UUID Attribute"},
        {"link", typeIconURI(), "URI/URL Attribute"},
        {"layout", typeIconTransformable(), "Transformable Attribute"},
        {"author", typeIconToOneRelation(), "To One Relationship"},
        {"genres", typeIconToManyRelation(), "To Many Relationship"},
        {"bySameAuthor", typeIconFetchedProperty(), "Fetched Property"},
    };

    // One icon serves all cases in turn, so anything left from the property before would show up.
    TypeIcon icon;
    for (const auto& [name, image, toolTip] : cases) {
        icon.setProperty(store.property("Book." + name));
        EXPECT_EQ(icon.image().cacheKey(), image.cacheKey()) << name.toStdString();
        EXPECT_EQ(icon.toolTip(), toolTip);
        EXPECT_FALSE(icon.isHidden());

        icon.prepareForReuse();
        // Hiding alone isn't enough: the image and tooltip must be gone as well, or a reused icon
        // could show them again.
        EXPECT_TRUE(icon.isHidden() && icon.image().isNull() && icon.toolTip().isEmpty());
    }
}

TEST(ObjectHeader, NamesOneObjectAndCountsSeveral)
{
    SampleStore store;
    const auto* entity = store.entity("Book");
    ObjectHeaderView header;
    header.show();

    // For a single object the header shows its id, here p2.
    header.setConfiguration({{entity, store.book("Winter Orchard")}});
    EXPECT_THAT(shownTexts(&header), ElementsAre("Book", "1 selected objects", "p2"));

    // For several objects the ids are reduced to their number, but the configuration still keeps
    // each one, so index 4 gives p5.
    header.setConfiguration({{entity, store.fetchAll("Book")}});
    EXPECT_THAT(shownTexts(&header), ElementsAre("Book", "5 selected objects", "5 ids"));
    EXPECT_EQ(header.configuration()->ids.at(4), "p5");

    header.setConfiguration(std::nullopt);
    EXPECT_THAT(shownTexts(&header), IsEmpty());

    // An object that isn't saved yet has a temporary id, which starts with t where a saved one
    // starts with p. State and ids are read from the configuration itself, so no view is needed.
    const ObjectHeaderView::Configuration inserted(entity, ObjectList{store.insert("Book")});
    EXPECT_EQ(inserted.snapshot.state.value(), OrvKit::State::Inserted);
    EXPECT_TRUE(inserted.ids.at(0).startsWith('t'));
}
