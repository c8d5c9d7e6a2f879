/*
 * Checks which unsaved objects are reported for sharing values under a uniqueness constraint. A
 * full check looks at the whole context, and can also be asked about one object; an updating check
 * takes the earlier conflicts and a description of what changed. The tests with Uniqueness fix
 * what the full check should say, and the remaining ones hold the updating check to the same
 * answer. Conflicts are kept by object ID, with one entry for each constraint that the object
 * breaks.
 */
#include <OrvKit/NSManagedObjectContext+Uniqueness.h>
#include <support/base/TestStore.h>

#include <gmock/gmock.h>

using OrvKit::ConstraintConflict;
using OrvKit::ConstraintConflicts;
using OrvKit::CoreDataChanges;
using OrvKit::detectConstraintConflicts;
using OrvKit::updatedConstraintConflicts;
using Persistence::NSError;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::UpdatedObjects;
using Persistence::Value;
using Testing::TestStore;

namespace {

class Uniqueness : public testing::Test {
protected:
    // Members are initialized before this body runs, so customer and employee are already inserted
    // and become the saved objects that the tests collide with.
    Uniqueness() { store.save(); }

    // Only employees have a floor and a room; for other entities the two arguments are ignored.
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
    // These two initializers call insert(), which uses the store, so they must stay below it.
    ObjectRef customer = insert("Customer", "a@example.com");
    ObjectRef employee = insert("Employee", "b@example.com", 1, 1);
};

} // namespace

TEST_F(Uniqueness, InheritedConstraintCountsAcrossSiblingEntitiesAndComesFirst)
{
    // The newcomer breaks two constraints with two different objects: its email is the customer's,
    // and floor 1 with room 1 is the employee's. The next employee shares only the floor, which is
    // not enough for a constraint on both values together.
    const auto newcomer = insert("Employee", "a@example.com", 1, 1);
    insert("Employee", "c@example.com", 1, 2);

    // The order is part of what is expected: the constraint inherited from Person stands before
    // the one that Employee adds.
    const std::vector<ConstraintConflict> expected{{newcomer, {"email"}, {customer}},
                                                   {newcomer, {"floor", "room"}, {employee}}};
    EXPECT_EQ(detect(), (ConstraintConflicts{{newcomer->objectID(), expected}}));
    EXPECT_EQ(detectConstraintConflicts(store.context(), newcomer), expected);
    EXPECT_THROW(store.save(), NSError);
}

TEST_F(Uniqueness, UnsavedObjectsNameEachOtherEvenOverNil)
{
    // Both emails are nil and both objects are unsaved, so each has an entry that names the other.
    const auto inserted = insert("Person", {});
    customer->setValue({}, "email");

    EXPECT_EQ(detect(), (ConstraintConflicts{{inserted->objectID(), {{inserted, {"email"}, {customer}}}},
                                             {customer->objectID(), {{customer, {"email"}, {inserted}}}}}));
    // Nil values that meet are reported but do not stop a save, unlike the equal emails in the
    // test above. Afterwards nothing is unsaved, so nothing is left to report.
    EXPECT_NO_THROW(store.save());
    EXPECT_TRUE(detect().empty());
}

TEST_F(Uniqueness, EditingOrDeletingTheOtherObjectEndsAConflict)
{
    insert("Person", "a@example.com");
    insert("Person", "b@example.com");
    // There is one entry for each inserted person. The saved customer and employee are named in
    // them but, being unchanged, have none of their own.
    EXPECT_EQ(detect().size(), 2);

    customer->setValue("z@example.com", "email");
    employee->setValue(2, "floor");
    store.context()->deleteObject(employee);
    EXPECT_TRUE(detect().empty());
    // A deleted object gives nullopt.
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
    // Makes one change and describes it by hand, as one object with one updated property. The
    // conflicts of the call before are passed in and replaced, so the calls form a chain, and each
    // result must equal that of a full check.
    const auto change = [&](const ObjectRef& object, const QString& key, const Value& value) {
        object->setValue(value, key);
        const CoreDataChanges changes(
            {}, {}, UpdatedObjects::of({{ObjectList{object}, {object->entity()->propertyNamed(key)}}}), {});
        store.context()->processPendingChanges();
        conflicts = updatedConstraintConflicts(store.context(), conflicts, changes);
        EXPECT_EQ(conflicts, detectConstraintConflicts(store.context()));
    };

    change(first, "code", "b");
    EXPECT_EQ(conflicts.size(), 1);
    // The saved object that the first one collides with has no entry of its own until it is changed too.
    change(second, "views", 5);
    // Changing views, which is under no constraint, is enough to make the second object an updated
    // one. Its stored "b" then gets an entry beside that of the first.
    EXPECT_EQ(conflicts.size(), 2);
    change(third, "views", 6);
    change(first, "views", 7);
    // Only the first object changes, but the second loses its entry too, as nothing shares its "b"
    // any more.
    change(first, "code", "d");
    EXPECT_TRUE(conflicts.empty());

    // A newly updated object finds the unsaved ones that collide with its row among those that have conflicts.
    const auto newcomer = store.insert("Item", {{"code", "e"}});
    store.context()->processPendingChanges();
    // The insertion did not go through change(), so a full check has to bring the conflicts up to
    // date before the next call builds on them.
    conflicts = detectConstraintConflicts(store.context());
    change(fourth, "views", 8);
    EXPECT_EQ(conflicts.at(fourth->objectID()).front().conflictingObjects, ObjectList{newcomer});
}

TEST(UniquenessAfterAChange, FindsWhatTheStoredRowsShareWhenAllObjectsBecomeUpdated)
{
    // Each case prepares the file and perhaps a few unsaved values. The change that follows is the
    // same for all of them.
    struct Case {
        const char* file;
        /// Run on the file, which has no unique indexes, before it is opened.
        const char* sql;
        /// Unsaved values under the constraints, before the change that updates every object.
        std::function<void(const ObjectList&)> edit;
    };
    // The cases differ in where equal values come from: the rows alone, rows whose values read
    // differently from how they are stored, or an unsaved value that meets a stored one.
    const std::vector<Case> cases = {
        {"tidy", "", [](const ObjectList&) {}},
        {"stored duplicates and several nils",
         "UPDATE ZPERSON SET ZEMAIL = 'b' WHERE Z_PK IN (1, 2, 3);"
         "UPDATE ZPERSON SET ZEMAIL = NULL WHERE Z_PK IN (4, 5);",
         [](const ObjectList&) {}},
        {"values that read as nil and a number that reads as true",
         "UPDATE ZPERSON SET ZEMAIL = x'41' WHERE Z_PK = 1; UPDATE ZPERSON SET ZEMAIL = NULL WHERE Z_PK = 2;"
         "UPDATE ZPERSON SET ZROOM = 2.5 WHERE Z_PK = 7; UPDATE ZPERSON SET ZROOM = NULL WHERE Z_PK = 8;"
         "UPDATE ZPERSON SET ZISLEAD = 2, ZBADGE = 4 WHERE Z_PK = 4; UPDATE ZPERSON SET ZISLEAD = 1, ZBADGE = 4 "
         "WHERE Z_PK = 5;",
         [](const ObjectList&) {}},
        {"a changed object that takes another's stored value", "",
         [](const ObjectList& all) { all.at(0)->setValue("p3", "email"); }},
        {"compound values in a sub-entity, equal only together",
         "UPDATE ZPERSON SET ZFLOOR = 1, ZROOM = 1 WHERE Z_PK IN (7, 8); UPDATE ZPERSON SET ZFLOOR = 1 WHERE Z_PK = 9;",
         [](const ObjectList& all) { all.at(9)->setValue(1, "floor"); }},
    };
    for (const auto& [file, sql, edit] : cases) {
        SCOPED_TRACE(file);
        TestStore store(R"(
            <entity name="Person">
                <attribute name="email" optional="YES" attributeType="String"/>
                <attribute name="isLead" optional="YES" attributeType="Boolean"/>
                <attribute name="badge" optional="YES" attributeType="Integer 16"/>
                <attribute name="views" optional="YES" attributeType="Integer 64"/>
                <uniquenessConstraints>
                    <uniquenessConstraint><constraint value="email"/></uniquenessConstraint>
                    <uniquenessConstraint><constraint value="isLead"/><constraint value="badge"/></uniquenessConstraint>
                </uniquenessConstraints>
            </entity>
            <entity name="Employee" parentEntity="Person">
                <attribute name="floor" optional="YES" attributeType="Integer 16"/>
                <attribute name="room" optional="YES" attributeType="Integer 16"/>
                <uniquenessConstraints>
                    <uniquenessConstraint><constraint value="floor"/><constraint value="room"/></uniquenessConstraint>
                </uniquenessConstraints>
            </entity>)");
        // No two of the ten collide at first, so the save below succeeds. All have isLead true,
        // but badges run from 1 to 10 and keep the pairs apart. The last four are employees, with
        // floor and room equal to their index.
        for (int index = 1; index <= 10; ++index) {
            const bool isEmployee = index > 6;
            const auto person =
                store.insert(isEmployee ? "Employee" : "Person",
                             {{"email", QString("p%1").arg(index)}, {"isLead", true}, {"badge", index}});
            if (isEmployee) {
                person->setValue(index, "floor");
                person->setValue(index, "room");
            }
        }
        store.save();
        // With the unique indexes in place the file would refuse the duplicates that the next
        // statement writes. They exist only after the save, hence the order.
        for (const auto& row : store.sql("SELECT name FROM sqlite_master WHERE type = 'index' AND sql LIKE '%UNIQUE%'"))
            store.sql("DROP INDEX " + *row.front().getIf<QString>());
        store.sql(sql);
        // Opening the file again makes the context read the rows as the SQL left them, not as they
        // were inserted.
        store.reopen();

        const ObjectList all = store.fetchAll("Person", "email");
        edit(all);
        store.context()->processPendingChanges();
        // At this point only objects touched by the case's edit are unsaved. Duplicates among
        // untouched rows are therefore not in these conflicts, and the updating check has to find
        // them itself.
        const auto before = detectConstraintConflicts(store.context());
        // Setting views alters no value under a constraint but makes all ten objects updated, so
        // that every stored duplicate now needs an entry.
        for (const auto& person : all)
            person->setValue(7, "views");
        const CoreDataChanges changes({}, {}, UpdatedObjects::of({{all, {store.property("Person.views")}}}), {});
        store.context()->processPendingChanges();
        EXPECT_EQ(updatedConstraintConflicts(store.context(), before, changes),
                  detectConstraintConflicts(store.context()));
    }
}
