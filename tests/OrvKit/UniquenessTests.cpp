#include <OrvKit/NSManagedObjectContext+Uniqueness.h>
#include <support/base/TestStore.h>

#include <gmock/gmock.h>

using namespace OrvKit;
using namespace Testing;

namespace {

class Uniqueness : public testing::Test {
protected:
    Uniqueness() { store.save(); }

    ObjectRef insert(const QString& entity, const Value& email, const Value& floor = {}, const Value& room = {})
    {
        auto object = store.insert(entity, {{"email", email}});
        if (entity == "Employee") {
            object->setValue(floor, "floor");
            object->setValue(room, "room");
        }
        return object;
    }

    ConstraintConflicts detect() const { return detectConstraintConflicts(store.context()); }

    TestStore store{R"(
        <entity name="Person">
            <attribute name="email" optional="YES" attributeType="String"/>
            <uniquenessConstraints>
                <uniquenessConstraint><constraint value="email"/></uniquenessConstraint>
            </uniquenessConstraints>
        </entity>
        <entity name="Customer" parentEntity="Person"/>
        <entity name="Employee" parentEntity="Person">
            <attribute name="floor" optional="YES" attributeType="Integer 16"/>
            <attribute name="room" optional="YES" attributeType="Integer 16"/>
            <uniquenessConstraints>
                <uniquenessConstraint><constraint value="floor"/><constraint value="room"/></uniquenessConstraint>
            </uniquenessConstraints>
        </entity>)"};
    ObjectRef customer = insert("Customer", "a@example.com");
    ObjectRef employee = insert("Employee", "b@example.com", 1, 1);
};

} // namespace

TEST_F(Uniqueness, InheritedConstraintCountsAcrossSiblingEntitiesAndComesFirst)
{
    const auto newcomer = insert("Employee", "a@example.com", 1, 1);
    insert("Employee", "c@example.com", 1, 2);

    const std::vector<ConstraintConflict> expected{{newcomer, {"email"}, {customer}},
                                                   {newcomer, {"floor", "room"}, {employee}}};
    EXPECT_EQ(detect(), (ConstraintConflicts{{newcomer->objectID(), expected}}));
    EXPECT_EQ(detectConstraintConflicts(store.context(), newcomer), expected);
    EXPECT_THROW(store.save(), NSError);
}

TEST_F(Uniqueness, UnsavedObjectsNameEachOtherEvenOverNil)
{
    const auto inserted = insert("Person", {});
    customer->setValue({}, "email");

    EXPECT_EQ(detect(), (ConstraintConflicts{{inserted->objectID(), {{inserted, {"email"}, {customer}}}},
                                             {customer->objectID(), {{customer, {"email"}, {inserted}}}}}));
    EXPECT_NO_THROW(store.save());
    EXPECT_TRUE(detect().empty());
}

TEST_F(Uniqueness, EditingOrDeletingTheOtherObjectEndsAConflict)
{
    insert("Person", "a@example.com");
    insert("Person", "b@example.com");
    EXPECT_EQ(detect().size(), 2);

    customer->setValue("z@example.com", "email");
    employee->setValue(2, "floor");
    store.context()->deleteObject(employee);
    EXPECT_TRUE(detect().empty());
    EXPECT_EQ(detectConstraintConflicts(store.context(), employee), std::nullopt);
}

TEST(UniquenessAfterAChange, ChecksOnlyWhatTheChangeCanAffectAndAgreesWithAFullCheck)
{
    TestStore store(R"(<entity name="Item">
        <attribute name="code" optional="YES" attributeType="String"/>
        <attribute name="views" optional="YES" attributeType="Integer 64"/>
        <uniquenessConstraints><uniquenessConstraint><constraint value="code"/></uniquenessConstraint>
        </uniquenessConstraints>
    </entity>)");
    const auto first = store.insert("Item", {{"code", "a"}});
    const auto second = store.insert("Item", {{"code", "b"}});
    const auto third = store.insert("Item", {{"code", "c"}});
    const auto fourth = store.insert("Item", {{"code", "e"}});
    store.save();

    ConstraintConflicts conflicts;
    const auto change = [&](const ObjectRef& object, const QString& key, const Value& value) {
        object->setValue(value, key);
        const CoreDataChanges changes({}, {}, {{object, ContextObserver::ChangedObjects::Reason::DidChange}}, {});
        store.context()->processPendingChanges();
        conflicts = updatedConstraintConflicts(store.context(), conflicts, changes);
        EXPECT_EQ(conflicts, detectConstraintConflicts(store.context()));
    };

    change(first, "code", "b");
    EXPECT_EQ(conflicts.size(), 1);
    // The saved object that the first one collides with has no entry of its own until it is changed too.
    change(second, "views", 5);
    EXPECT_EQ(conflicts.size(), 2);
    change(third, "views", 6);
    change(first, "views", 7);
    change(first, "code", "d");
    EXPECT_TRUE(conflicts.empty());

    // A newly updated object finds the unsaved ones that collide with its row among those that have conflicts.
    const auto newcomer = store.insert("Item", {{"code", "e"}});
    store.context()->processPendingChanges();
    conflicts = detectConstraintConflicts(store.context());
    change(fourth, "views", 8);
    EXPECT_EQ(conflicts.at(fourth->objectID()).front().conflictingObjects, ObjectList{newcomer});
}
