#include <OrvKit/CoreDataChanges.h>
#include <OrvKit/NSManagedObjectContext+Uniqueness.h>
#include <OrvKit/UnifiedObject.h>
#include <OrvUIObjectsCore/ChangeDiff.h>
#include <Persistence/context/NSManagedObject.h>
#include <Persistence/predicate/NSPredicate.h>
#include <support/base/TestStore.h>

#include <gmock/gmock.h>

// A value set on many stored objects is given by their IDs, without making them, and announced by their IDs as any
// update is. Whatever follows the announcement must show what it would show had each object been given the value
// itself.

namespace OrvUIObjects {
namespace {

using OrvKit::ConstraintConflicts;
using OrvKit::UnifiedObjectRef;
using Persistence::ContextNotification;
using Persistence::NSEntityDescription;
using Persistence::NSFetchRequest;
using Persistence::NSPredicate;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::PredicateRef;
using Persistence::Value;
using Testing::TestStore;

/// Enough for the store to compare the unchanged objects of a selection in one go.
constexpr int itemCount = 1000;

const char* const model = R"(<entity name="Item">
    <attribute name="name" optional="YES" attributeType="String"/>
    <attribute name="size" optional="YES" attributeType="Integer 32" maxValueString="100"/>
    <attribute name="code" optional="YES" attributeType="String"/>
    <attribute name="note" optional="YES" attributeType="String"/>
    <attribute name="label" attributeType="String"/>
    <uniquenessConstraints><uniquenessConstraint><constraint value="code"/></uniquenessConstraint>
    </uniquenessConstraints>
</entity>)";

Keel::IndexSet range(int begin, int end)
{
    Keel::IndexSet indexes;
    indexes.insertRange({begin, end});
    return indexes;
}

enum class Setting { ByRows, ObjectByObject };

/// One edit: a value for the objects at the indexes, set as the inspector sets it, or object by object.
struct Edit {
    Keel::IndexSet objects;
    QString key;
    Value value;
};

/// Edits made in one turn of the event loop.
using Turn = std::vector<Edit>;

/// What a window shows of the store, followed as the editor follows each announced change.
struct Shown {
    std::vector<std::string> values;
    std::string state;
    OrvKit::ValidationErrors errors;
    std::set<QString> changedProperties;
    std::set<std::string> conflicts;
    /// Table by table, the names of the rows, and for each turn the rows drawn again.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<std::vector<int>>> redrawn;
};

class Window {
public:
    /// The stored rows are given the SQL before they are read. A table is shown for each predicate.
    Window(const QString& sql, const Keel::IndexSet& selected,
           const std::vector<const char*>& predicates = {"TRUEPREDICATE", "size > 8", "name BEGINSWITH 'item 1'"})
    {
        for (int index = 0; index < itemCount; ++index) {
            store.insert("Item", {{"name", QString("item %1").arg(index)},
                                  {"size", 7},
                                  {"code", QString("c%1").arg(index)},
                                  {"label", QString("l")}});
        }
        store.save();
        if (!sql.isEmpty()) {
            // As in a file that its application left untidy, which may hold values that break the model's rules.
            for (const auto& row :
                 store.sql("SELECT name FROM sqlite_master WHERE type = 'index' AND sql LIKE '%UNIQUE%'"))
                store.sql("DROP INDEX " + *row.front().getIf<QString>());
            store.sql(sql);
            store.reopen();
        }
        items = store.fetchAll("Item");
        selection = items.objectsAt(selected);
        unified = OrvKit::unifiedObject(entity, selection);
        for (const char* predicate : predicates) {
            NSFetchRequest request;
            request.entity = entity;
            request.predicate = NSPredicate::withFormat(predicate);
            tables.push_back({request.predicate, store.context()->fetch(request), {}});
        }
        subscription = store.context()->didChangeObjects().subscribe([this](const ContextNotification& notification) {
            const ObjectList& updated = notification.updatedObjects.objects;
            updatedNotMade += updated.size() - int(updated.madeObjects().size());
            follow(OrvKit::CoreDataChanges(
                OrvKit::ContextObserver::ChangedObjects{.deleted = notification.deletedObjects,
                                                        .updated = notification.updatedObjects,
                                                        .inserted = notification.insertedObjects,
                                                        .refreshed = notification.refreshedObjects}));
        });
    }

    void make(const Turn& turn, Setting setting)
    {
        for (const auto& [indexes, key, value] : turn) {
            const ObjectList objects = items.objectsAt(indexes);
            const auto* attribute = store.attribute("Item." + key);
            if (setting == Setting::ByRows && indexes.count() > 1) {
                store.context()->changeValue(objects, value, attribute);
                continue;
            }
            for (const auto& object : objects) {
                if (object->value(attribute) != value)
                    object->setValue(value, attribute);
            }
        }
        store.context()->processPendingChanges();
    }

    /// As when the selection is chosen again.
    void readAfresh() { unified = OrvKit::unifiedObject(entity, selection); }

    Shown shown() const
    {
        Shown seen;
        for (const char* name : {"name", "size", "code", "note"}) {
            const auto value = unified->unifiedValue(name);
            seen.values.push_back(
                name + std::string(": ")
                + (value.isMultipleValues() ? "multiple" : value.value().rawValue().description().toStdString()));
        }
        const auto state = unified->state();
        seen.state = state.isMultipleValues() ? "multiple" : std::to_string(int(state.value()));
        seen.errors = unified->errors();
        seen.changedProperties = unified->changedProperties();
        for (const auto& [id, found] : conflicts) {
            for (const auto& conflict : found) {
                std::vector<std::string> others;
                for (const auto& other : conflict.conflictingObjects)
                    others.push_back(nameOf(other));
                std::ranges::sort(others);
                seen.conflicts.insert(nameOf(conflict.object) + " with " + testing::PrintToString(others));
            }
        }
        for (const auto& table : tables) {
            std::vector<std::string> names;
            for (const auto& object : table.rows)
                names.push_back(nameOf(object));
            seen.rows.push_back(std::move(names));
            seen.redrawn.push_back(table.redrawn);
        }
        return seen;
    }

    TestStore store{model};
    const NSEntityDescription* entity = store.entity("Item");
    ObjectList items;
    /// How many of the objects that the announcements named as updated had not been made then.
    int updatedNotMade = 0;

private:
    struct Table {
        PredicateRef predicate;
        ObjectList rows;
        std::vector<std::vector<int>> redrawn;
    };

    static std::string nameOf(const ObjectRef& object) { return object->value("name").description().toStdString(); }

    void follow(const OrvKit::CoreDataChanges& changes)
    {
        for (auto& table : tables) {
            const auto instructions = OrvUIObjectsCore::changeDiff(table.rows, changes, entity, table.predicate);
            table.redrawn.push_back(instructions.rowsToRedraw().indexes());
            table.rows = instructions.resultingObjects;
        }
        unified = OrvKit::unifiedObject(entity, selection, unified);
        conflicts = OrvKit::updatedConstraintConflicts(store.context(), std::move(conflicts), changes);
    }

    ObjectList selection;
    UnifiedObjectRef unified;
    ConstraintConflicts conflicts;
    std::vector<Table> tables;
    Keel::Subscription subscription;
};

void expectSame(const Shown& byRows, const Shown& byObjects)
{
    EXPECT_EQ(byRows.values, byObjects.values);
    EXPECT_EQ(byRows.state, byObjects.state);
    EXPECT_EQ(byRows.errors, byObjects.errors);
    EXPECT_EQ(byRows.changedProperties, byObjects.changedProperties);
    EXPECT_EQ(byRows.conflicts, byObjects.conflicts);
    for (size_t table = 0; table < byObjects.rows.size(); ++table) {
        SCOPED_TRACE(table);
        EXPECT_EQ(byRows.rows[table], byObjects.rows[table]);
        EXPECT_EQ(byRows.redrawn[table], byObjects.redrawn[table]);
    }
}

TEST(UpdatedRows, ShowWhatTheSameValueSetObjectByObjectShows)
{
    const Keel::IndexSet all = range(0, itemCount);
    const Keel::IndexSet firstHalf = range(0, itemCount / 2);
    const Keel::IndexSet secondHalf = range(itemCount / 2, itemCount);
    struct Case {
        const char* edit;
        QString sql;
        Keel::IndexSet selected;
        std::vector<Turn> turns;
        /// Whether the value goes by rows at all: a value that breaks a rule, or a constrained attribute, does not.
        bool goesByRows = true;
    };
    const std::vector<Case> cases = {
        {"a value for the whole selection", {}, all, {{{all, "size", 9}}}},
        {"a value for part of the selection", {}, all, {{{firstHalf, "size", 9}}}},
        {"a value for the selection and beyond it", {}, secondHalf, {{{range(100, itemCount), "size", 9}}}},
        {"a value that some objects hold already",
         "UPDATE ZITEM SET ZSIZE = 9 WHERE Z_PK % 3 = 0",
         all,
         {{{all, "size", 9}}}},
        {"a value that ends up in the filtered table", {}, all, {{{firstHalf, "size", 20}}}},
        {"a value for others after an error in one object",
         {},
         all,
         {{{{5}, "size", 500}}, {{range(10, itemCount), "size", 9}}}},
        {"the value of an object with an error mended", {}, all, {{{{5}, "size", 500}}, {{all, "size", 9}}}},
        {"a second value for the same rows", {}, all, {{{all, "size", 9}}, {{firstHalf, "size", 8}}}},
        {"two values in one turn",
         {},
         all,
         {{{all, "size", 9}, {firstHalf, "note", QString("n")}, {firstHalf, "size", 8}}}},
        {"an edit of one object after the rows", {}, all, {{{all, "size", 9}}, {{{3}, "name", QString("renamed")}}}},
        {"a row that leaves a table while others are drawn again",
         {},
         all,
         {{{{10}, "name", QString("gone")}, {all, "size", 9}}}},
        {"a code that collides with a row updated before",
         {},
         all,
         {{{all, "size", 9}}, {{{3}, "code", QString("c4")}}}},
        {"stored values that break a rule",
         "UPDATE ZITEM SET ZLABEL = NULL WHERE Z_PK IN (2, 9)",
         all,
         {{{all, "size", 9}}}},
        {"stored values that break the rule of the value given",
         "UPDATE ZITEM SET ZSIZE = 500 WHERE Z_PK IN (2, 9)",
         all,
         {{{all, "size", 9}}}},
        {"stored codes that collide",
         "UPDATE ZITEM SET ZCODE = 'same' WHERE Z_PK IN (2, 9)",
         all,
         {{{all, "size", 9}}}},
        {"a value for an attribute beside one with a rule", {}, all, {{{all, "note", QString("n")}}}},
        {"a value beside stored values that break the rule of another attribute",
         "UPDATE ZITEM SET ZSIZE = 500 WHERE Z_PK IN (2, 9)",
         all,
         {{{all, "note", QString("n")}}}},
        {"a value that breaks a rule", {}, all, {{{firstHalf, "size", 500}}}, false},
        {"a value under a uniqueness constraint", {}, all, {{{firstHalf, "code", QString("x")}}}, false},
    };
    for (const auto& [edit, sql, selected, turns, goesByRows] : cases) {
        SCOPED_TRACE(edit);
        Window byRows(sql, selected);
        Window byObjects(sql, selected);
        for (const Turn& turn : turns) {
            byRows.make(turn, Setting::ByRows);
            byObjects.make(turn, Setting::ObjectByObject);
        }
        expectSame(byRows.shown(), byObjects.shown());
        EXPECT_EQ(byRows.updatedNotMade > 0, goesByRows);
        byRows.readAfresh();
        byObjects.readAfresh();
        SCOPED_TRACE("read afresh");
        expectSame(byRows.shown(), byObjects.shown());
    }
}

TEST(UpdatedRows, ReadAfreshShowWhatObjectsShow)
{
    // No table reads the values given, so that no object is made before the selection is read again.
    const Keel::IndexSet all = range(0, itemCount);
    const std::vector<std::pair<const char*, std::vector<Turn>>> cases = {
        {"all rows", {{{all, "size", 9}}}},
        {"all but the first rows", {{{range(10, itemCount), "size", 9}}}},
        {"two values", {{{range(0, 500), "size", 9}}, {{range(500, itemCount), "size", 8}}}},
    };
    for (const auto& [name, turns] : cases) {
        SCOPED_TRACE(name);
        Window byRows({}, all, {"TRUEPREDICATE"});
        Window byObjects({}, all, {"TRUEPREDICATE"});
        for (const Turn& turn : turns) {
            byRows.make(turn, Setting::ByRows);
            byObjects.make(turn, Setting::ObjectByObject);
        }
        byRows.readAfresh();
        byObjects.readAfresh();
        // Showing the tables makes every object, but none is held.
        EXPECT_LE(int(byRows.store.context()->updatedObjects().madeObjects().size()), 10);
        expectSame(byRows.shown(), byObjects.shown());
    }
}

TEST(UpdatedRows, AreFollowedWithoutMakingTheirObjects)
{
    const Keel::IndexSet all = range(0, itemCount);
    Window window({}, all, {"TRUEPREDICATE", "name BEGINSWITH 'item 1'"});
    window.make({{all, "size", 9}}, Setting::ByRows);
    window.make({{all, "size", 8}}, Setting::ByRows);
    window.make({{{3}, "name", QString("renamed")}}, Setting::ByRows);

    ASSERT_EQ(window.updatedNotMade, 2 * itemCount);
    // The object edited by itself, and a few that the selection's disagreements are told by.
    const auto made = int(window.store.context()->updatedObjects().madeObjects().size());
    EXPECT_LE(made, 10);
    EXPECT_EQ(window.store.context()->updatedObjects().size(), itemCount);

    // Choosing the selection again reads what the rows were given, as it reads stored rows.
    window.readAfresh();
    EXPECT_LE(int(window.store.context()->updatedObjects().madeObjects().size()), made + 3);
}

} // namespace
} // namespace OrvUIObjects
