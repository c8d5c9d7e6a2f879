#include <OrvKit/UnifiedObject.h>
#include <OrvKit/UnifiedPropertyValue.h>
#include <support/base/SampleStore.h>

#include <gmock/gmock.h>

using namespace OrvKit;
using namespace Testing;

namespace {

class Unifying : public testing::Test {
protected:
    UnifiedObjectRef unify(const ObjectList& books) const { return unifiedObject(store.entity("Book"), books); }

    SampleStore store;
    ObjectRef saltRoad = store.book("The Salt Road");
    ObjectRef tides = store.book("A Map of Tides");
    ObjectRef notes = store.book("Field Notes");
};

} // namespace

TEST_F(Unifying, OneObjectGivesItsOwnValuesAndCountsAsTheyWere)
{
    const auto unified = unifiedObject(store.entity("Book"), tides);
    tides->setValue(1, "pages");

    EXPECT_EQ(unified->unifiedValue(store.attribute("Book.pages")), UnifiedValue(ObjectValue::integer(204)));
    EXPECT_EQ(unified->unifiedValue("link"), UnifiedValue(ObjectValue::uri({})));
    EXPECT_EQ(unified->unifiedCount(store.relationship("Book.genres")), UnifiedCount(1));
    EXPECT_EQ(unified->unifiedCount("publisher"), UnifiedCount(std::nullopt));
    EXPECT_EQ(unified->unifiedCount("bySameAuthor"), UnifiedCount(0));
    EXPECT_EQ(unified->state(), UnifiedState::neutral());
    EXPECT_FALSE(unified->snapshot().hasErrors);
}

TEST_F(Unifying, SeveralObjectsAgreeOnlyWhereAllDo)
{
    const auto two = unify({tides, notes});
    EXPECT_EQ(two->unifiedValue("copies"), UnifiedValue(ObjectValue::integer(1)));
    EXPECT_EQ(two->unifiedValue("words"), UnifiedValue(ObjectValue::integer({})));
    EXPECT_TRUE(two->unifiedValue("pages").isMultipleValues());
    EXPECT_TRUE(two->unifiedCount("chapters").isMultipleValues());
    EXPECT_TRUE(two->unifiedCount("bySameAuthor").isMultipleValues());

    const auto three = unify({tides, notes, saltRoad});
    EXPECT_TRUE(three->unifiedValue("copies").isMultipleValues());
    EXPECT_EQ(three->unifiedValue("note"), UnifiedValue(ObjectValue::string({})));
}

TEST_F(Unifying, ErrorsStateAndChangesComeFromTheSelectedObjectsAlone)
{
    tides->setValue(0, "pages");
    notes->setValue(0, "pages");
    notes->setValue(2, "copies");
    const auto inserted = store.insert("Book", {{"rating", 9}});

    const auto updated = unify({tides, notes});
    EXPECT_EQ(updated->state(), UnifiedState(State::Updated));
    EXPECT_THAT(updated->changedProperties(), testing::ElementsAre("copies", "pages"));
    EXPECT_EQ(updated->errors().errors("pages").size(), 2);
    EXPECT_EQ(updated->errors().allErrors().size(), 2);
    EXPECT_TRUE(updated->snapshot().hasErrors);

    EXPECT_TRUE(unify({tides, saltRoad})->state().isMultipleValues());
    EXPECT_TRUE(unify({tides, inserted})->state().isMultipleValues());
    EXPECT_EQ(unify({inserted})->state(), UnifiedState(State::Inserted));
    EXPECT_EQ(unify({saltRoad, store.book("Winter Orchard")})->state(), UnifiedState::neutral());
}

TEST(UnifiedObject, PassesOverAttributesWithoutAType)
{
    TestStore store(R"(<entity name="Item">
        <attribute name="cache" optional="YES" transient="YES"/>
        <attribute name="name" optional="YES" attributeType="String"/>
    </entity>)");
    const auto unified = unifiedObject(store.entity("Item"), store.insert("Item", {{"name", "a"}}));
    EXPECT_EQ(unified->unifiedValue("name"), UnifiedValue(ObjectValue::string("a")));
}

TEST(UnifiedPropertyValue, GivesOnlyThePayloadOfItsKind)
{
    EXPECT_EQ(UnifiedPropertyValue::relationship(UnifiedCount(2)).relatedValue(), UnifiedCount(2));
    EXPECT_THAT([] { UnifiedPropertyValue::fetchedProperty(UnifiedCount(2)).relatedValue(); },
                testing::ThrowsMessage<Keel::ExceptionError>(
                    "Expected fetchedProperty(2) to represent a unified related value."));
    EXPECT_THAT([] { UnifiedPropertyValue::relationship(UnifiedCount::multipleValues()).value(); },
                testing::ThrowsMessage<Keel::ExceptionError>(
                    "Expected relationship(multipleValues) to represent a unified value."));
}
