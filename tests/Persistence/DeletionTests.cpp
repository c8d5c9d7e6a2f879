/*
 * Checks that deleting a list by key ends exactly as deleting its objects one at a time. Most
 * tests build stores with the same contents through makeStore(), and the comparing ones treat one
 * store object by object and the other as a list. They then compare the graph and the stored rows,
 * and the first test the announcements as well. Pending changes must be processed before
 * announcements are compared, and both stores saved before their rows are. The remaining tests
 * cover what a list must not skip: conflicts with other programs, unique values and delete rules.
 */
#include "Refusal.h"

#include <Persistence/predicate/NSPredicate.h>
#include <support/base/GraphSnapshot.h>
#include <support/base/TestStore.h>

namespace Testing {

using Persistence::ContextNotification;
using Persistence::ContextRef;
using Persistence::NSManagedObjectID;
using Persistence::NSManagedObjectMergeError;
using Persistence::NSPredicate;
using Persistence::NSPropertyDescription;
using Persistence::NSValidationRelationshipDeniedDeleteError;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::Value;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

// Items of two entities in one table, two groups, and an item without group.
constexpr auto model = R"(
    <entity name="Item">
        <attribute name="title" optional="YES" attributeType="String"/>
        <attribute name="code" optional="YES" attributeType="String"/>
        <relationship name="group" optional="YES" destinationEntity="Group" inverseName="items"/>
        <uniquenessConstraints><uniquenessConstraint><constraint value="code"/></uniquenessConstraint>
        </uniquenessConstraints>
    </entity>
    <entity name="Part" parentEntity="Item"/>
    <entity name="Group">
        <attribute name="name" optional="YES" attributeType="String"/>
        <relationship name="items" optional="YES" toMany="YES" destinationEntity="Item" inverseName="group"/>
    </entity>)";

class Deletion : public testing::Test {
protected:
    /// A store as the tests find it, with no object held.
    static std::unique_ptr<TestStore> makeStore(const QString& source = model)
    {
        // The order of the inserts is fixed, so two stores made here give the same keys to the
        // same objects. That is what allows their IDs, dumps and rows to be compared.
        auto store = std::make_unique<TestStore>(source);
        const ObjectRef red = store->insert("Group", {{"name", "Red"}});
        const ObjectRef blue = store->insert("Group", {{"name", "Blue"}});
        // Red gets I0, I1 and I5, Blue gets I2 and I4, and I3 stays without group. I1 and I4 are
        // of the sub-entity.
        const std::vector<std::pair<QString, ObjectRef>> items = {{"Item", red},     {"Part", red},  {"Item", blue},
                                                                  {"Item", nullptr}, {"Part", blue}, {"Item", red}};
        for (size_t index = 0; index < items.size(); ++index) {
            const auto& [entity, group] = items[index];
            const QString name = QString("I%1").arg(index);
            // Title and code are the same text, so a test can find an item by one and clash with
            // it by the other.
            const ObjectRef item = store->insert(entity, {{"title", name}, {"code", name}});
            if (group)
                item->setValue(group, "group");
        }
        store->save();
        return store;
    }

    /// What each did-change notification said, by the path of the object's ID.
    struct Announced {
        std::vector<QString> deleted;
        std::vector<QString> updated;
    };

    // The callback writes through the reference, so the Announced must outlive the subscription;
    // the tests declare it first for that reason.
    static Keel::Subscription record(const ContextRef& context, Announced& announced)
    {
        return context->didChangeObjects().subscribe([&announced](const ContextNotification& notification) {
            // Paths instead of objects, since an object of one store never equals its twin in the
            // other.
            for (const ObjectRef& object : notification.deletedObjects)
                announced.deleted.push_back(object->objectID().uriRepresentation().path());
            for (const ObjectRef& object : notification.updatedObjects.objects)
                announced.updated.push_back(object->objectID().uriRepresentation().path());
        });
    }

    // Names can be compared across two stores, where pointers to the descriptions need not be
    // equal.
    static QStringList namesOf(const std::vector<const NSPropertyDescription*>& properties)
    {
        QStringList names;
        for (const auto* property : properties)
            names << property->name();
        return names;
    }

    static SqlConnection::Rows storedRows(const TestStore& store)
    {
        // Z_OPT goes up when a row is changed, so comparing it also shows whether both ways wrote
        // a row equally often. The sort order makes the two results comparable line by line.
        SqlConnection::Rows rows = store.sql("SELECT Z_PK, Z_ENT, Z_OPT, ZTITLE, ZGROUP FROM ZITEM ORDER BY Z_PK");
        std::ranges::copy(store.sql("SELECT Z_PK, Z_OPT, ZNAME FROM ZGROUP ORDER BY Z_PK"), std::back_inserter(rows));
        return rows;
    }
};

TEST_F(Deletion, AListDeletedByKeyEndsAsDeletingEachObjectDoes)
{
    const auto oneByOne = makeStore();
    const auto byList = makeStore();
    Announced eachAnnounced;
    Announced listAnnounced;
    const auto eachSubscription = record(oneByOne->context(), eachAnnounced);
    const auto listSubscription = record(byList->context(), listAnnounced);
    // Leaves out one of six, so that Red keeps a member and five objects are deleted.
    const QString notTheSecond = "title != 'I1'";

    const ObjectList each =
        oneByOne->context()->fetch({oneByOne->entity("Item"), NSPredicate::withFormat(notTheSecond)});
    for (const ObjectRef& item : each)
        oneByOne->context()->deleteObject(item);
    const ObjectList all = byList->context()->fetch({byList->entity("Item"), NSPredicate::withFormat(notTheSecond)});
    // One is held, and goes as an object; the rest are made only when asked for.
    const ObjectRef held = all.at(2);
    byList->context()->deleteObjects(all);
    // The announcements go out here, not at the delete, so both contexts must be processed before
    // the lists are compared.
    oneByOne->context()->processPendingChanges();
    byList->context()->processPendingChanges();

    // The order within an announcement is not part of the promise, just its members.
    EXPECT_THAT(listAnnounced.deleted, UnorderedElementsAreArray(eachAnnounced.deleted));
    EXPECT_THAT(listAnnounced.updated, UnorderedElementsAreArray(eachAnnounced.updated));
    EXPECT_EQ(listAnnounced.deleted.size(), 5);
    EXPECT_EQ(GraphSnapshot(byList->context()).dump(), GraphSnapshot(oneByOne->context()).dump());
    EXPECT_EQ(byList->context()->deletedObjects().size(), 5);
    // The reference taken before the delete must learn of it, although the delete was given keys.
    EXPECT_TRUE(held->isDeleted());
    EXPECT_EQ(held->value("title"), Value("I3"));

    // A deleted object that is made afterwards reads its values, but no longer its group, as the other does.
    for (int index = 0; index < all.size(); ++index) {
        const NSManagedObjectID id = all.objectID(index);
        const ObjectRef fromList = byList->context()->object(id);
        const ObjectRef fromEach = oneByOne->context()->object(id);
        EXPECT_TRUE(fromList->isDeleted());
        EXPECT_EQ(fromList->value("title"), fromEach->value("title"));
        EXPECT_EQ(fromList->value("group"), fromEach->value("group"));
        EXPECT_EQ(namesOf(fromList->changedProperties()), namesOf(fromEach->changedProperties()));
    }
    EXPECT_THAT(valuesOf(byList->fetchAll("Item"), "title"), ElementsAre("I1"));
    // Red had three items and keeps I1. The members and the bare count are asked for separately,
    // as both must leave out rows that are deleted but not yet saved.
    EXPECT_EQ(relatedObjects(byList->find("Group.name", "Red"), "items").size(), 1);
    EXPECT_EQ(byList->find("Group.name", "Red")->count(byList->property("Group.items")), 1);

    oneByOne->save();
    byList->save();
    EXPECT_EQ(storedRows(*byList), storedRows(*oneByOne));
    // The save must not make the context forget that this ID was deleted.
    EXPECT_TRUE(byList->context()->object(all.objectID(0))->isDeleted());
    EXPECT_FALSE(byList->context()->hasChanges());
    // Reopening drops what the contexts remember, so this last comparison rests on the files
    // alone.
    byList->reopen();
    oneByOne->reopen();
    EXPECT_EQ(GraphSnapshot(byList->context()).dump(), GraphSnapshot(oneByOne->context()).dump());
}

TEST_F(Deletion, RowsFarApartAreDeletedAsNeighboursAre)
{
    const auto oneByOne = makeStore();
    const auto byList = makeStore();
    for (TestStore* store : {oneByOne.get(), byList.get()}) {
        // With these 20 there are 26 items, so the first and the last are 25 places apart.
        for (int index = 0; index < 20; ++index)
            store->insert("Item", {{"group", store->find("Group.name", "Blue")}});
        store->save();
    }
    // The first and the last, which are looked up one by one rather than found on a walk along the table.
    const ObjectList each = oneByOne->fetchAll("Item");
    for (const ObjectRef& item : {each.at(0), each.at(each.size() - 1)})
        oneByOne->context()->deleteObject(item);
    // Fetched once, before anything is deleted, so the indexes used below keep their meaning.
    const ObjectList all = byList->fetchAll("Item");
    byList->context()->deleteObjects(all.objectsAt({0, all.size() - 1}));
    // A second delete adds to the first.
    oneByOne->context()->deleteObject(each.at(1));
    // The last item is named a second time. It must count once, so three objects are deleted in
    // the end and not four.
    byList->context()->deleteObjects(all.objectsAt({1, all.size() - 1}));

    EXPECT_EQ(byList->context()->deletedObjects().size(), 3);
    EXPECT_EQ(GraphSnapshot(byList->context()).dump(), GraphSnapshot(oneByOne->context()).dump());
    oneByOne->save();
    byList->save();
    EXPECT_EQ(storedRows(*byList), storedRows(*oneByOne));
}

TEST_F(Deletion, ARowDeletedByKeyIsNotSavedOverAnotherProgramsChange)
{
    const auto store = makeStore();
    store->context()->deleteObjects(store->fetchAll("Item"));
    // Z_OPT is raised with the title, so the row no longer has the version that the context has
    // read.
    store->sql("UPDATE ZITEM SET ZTITLE = 'changed', Z_OPT = Z_OPT + 1 WHERE ZTITLE = 'I3'");

    EXPECT_THAT([&] { store->save(); }, isRefusedWith(NSManagedObjectMergeError, "Another program has changed"));
    // One row in conflict holds back the whole save: the five others are still there too.
    EXPECT_EQ(store->sql("SELECT count(*) FROM ZITEM"), (SqlConnection::Rows{{6}}));
    // As for objects, reading the store again takes the new version, and the delete goes over it.
    store->context()->refreshAllObjects();
    store->save();
    EXPECT_EQ(store->sql("SELECT count(*) FROM ZITEM"), (SqlConnection::Rows{{0}}));
}

TEST_F(Deletion, ARowDeletedByKeyFreesItsUniqueValues)
{
    const auto store = makeStore();
    const ObjectList parts = store->fetchAll("Part");
    store->context()->deleteObjects(parts);
    // I1 is one of the two deleted parts, and its row still has this code in the file. The new
    // item may take it even so, because the pending delete already counts.
    store->insert("Item", {{"title", "new"}, {"code", "I1"}});
    EXPECT_THAT(
        store->context()->objectsWithEqualValues({store->find("Item.title", "new")}, store->entity("Item"), {"code"}),
        IsEmpty());
    // The save has to bring both changes together: the old row gives up the code and the new one
    // takes it, with no conflict on the unique value.
    store->save();
    EXPECT_EQ(store->sql("SELECT ZTITLE FROM ZITEM WHERE ZCODE = 'I1'"), (SqlConnection::Rows{{"new"}}));
}

TEST_F(Deletion, RulesThatNeedTheObjectsStillAct)
{
    QString source = model;
    // replace() alters source itself and returns it, which is why the text is set back to the
    // model before the second variant below.
    const auto denying = makeStore(source.replace(R"(toMany="YES" destinationEntity="Item")",
                                                  R"(toMany="YES" deletionRule="Deny" destinationEntity="Item")"));
    // Deleted in turn, the group is refused while its items are still there, and the items go.
    ObjectList groupThenItems{denying->find("Group.name", "Blue")};
    for (const ObjectRef& item : relatedObjects(groupThenItems.at(0), "items"))
        groupThenItems.append(item);
    denying->context()->deleteObjects(groupThenItems);
    // Index 0 is Blue, while 1 and 2 are its items I2 and I4. The refusal concerns the group alone
    // and doesn't stop the rest of the list.
    EXPECT_FALSE(groupThenItems.at(0)->isDeleted());
    EXPECT_TRUE(groupThenItems.at(1)->isDeleted());
    EXPECT_TRUE(groupThenItems.at(2)->isDeleted());
    // The refused delete isn't forgotten: it makes the save fail, even though both items are
    // deleted by now.
    EXPECT_THAT([&] { denying->save(); }, isRefusedWith(NSValidationRelationshipDeniedDeleteError, "“items”"));

    source = model;
    const auto cascading = makeStore(source.replace(R"(toMany="YES" destinationEntity="Item")",
                                                    R"(toMany="YES" deletionRule="Cascade" destinationEntity="Item")"));
    cascading->context()->deleteObjects(cascading->fetchAll("Group"));
    cascading->save();
    // The two groups take five items along. I3 belongs to neither and is what remains.
    EXPECT_EQ(cascading->sql("SELECT ZTITLE FROM ZITEM"), (SqlConnection::Rows{{"I3"}}));
}

} // namespace

} // namespace Testing
