/*
 * Runs the navigator's object actions on each kind of page and compares what happens with a table
 * of expected effects. An effect is a short string built from the changes in the context and in
 * the page's relationship, so one parameterized test covers the served pages as well as those
 * where an action must do nothing. Two further tests cover a selector that is cancelled or loses
 * its object, and the placeholder page of a deleted object.
 */
#include "Navigator.h"

#include <QApplication>
#include <QTimer>

using OrvUIGraph::GraphController;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::ObjectSet;
using Persistence::Value;
using Testing::activate;
using Testing::clickButton;
using Testing::clickCell;
using Testing::find;
using Testing::findByText;
using Testing::Navigator;
using Testing::relatedObject;
using Testing::turnEventLoop;
using Testing::whenModal;

namespace {

enum class Page { None, Entity, Template, Fetched, ToMany, Ordered, ToOne, EmptyToOne, DeletedToMany, DeletedToOne };

// A new enumerator has to be added here too, since the test walks this array and would otherwise
// skip the page without notice.
constexpr Page everyPage[] = {Page::None,    Page::Entity, Page::Template,   Page::Fetched,       Page::ToMany,
                              Page::Ordered, Page::ToOne,  Page::EmptyToOne, Page::DeletedToMany, Page::DeletedToOne};

/// What an action does on the pages it serves, in the words of Actions::effect().
using Effects = std::map<Page, QString>;

// A page missing from the effects is one where the action must change nothing and open no
// selector.
struct Action {
    const char* name;
    void (GraphController::*perform)();
    Effects effects;
};

// GoogleTest calls this to describe the parameter in its messages, which would otherwise show raw
// bytes.
void PrintTo(const Action& action, std::ostream* stream)
{
    *stream << action.name;
}

// The words must stand in the order in which effect() appends them: asks, inserts, deletes, links,
// unlinks. The strings are compared whole. These maps are copied into the actions below, so they
// have to be defined before them.
const Effects insertions{{Page::Entity, "inserts"}, {Page::ToMany, "inserts links"}, {Page::Ordered, "inserts links"}};
const Effects tableDeletions{{Page::Entity, "deletes"},
                             {Page::Template, "deletes"},
                             {Page::ToMany, "deletes unlinks"},
                             {Page::Ordered, "deletes unlinks"}};
const Effects fetchedDeletion{{Page::Fetched, "deletes"}};
const Effects toOneDeletion{{Page::ToOne, "deletes unlinks"}};
// On a page that already has an object, the new one displaces it, which shows as both a link and
// an unlink. An empty page has nothing to lose.
const Effects toOneAssignments{{Page::ToOne, "asks links unlinks"}, {Page::EmptyToOne, "asks links"}};

// Inserting into a map keeps entries that exist, so the left side wins if both name a page. The
// sums below join tables with no page in common.
Effects operator+(Effects effects, const Effects& more)
{
    effects.insert(more.begin(), more.end());
    return effects;
}

const Action actions[] = {
    {"InsertObject", &GraphController::insertObject, insertions},
    {"DeleteObjects", &GraphController::deleteObjects, tableDeletions + toOneDeletion},
    {"EntityInsert", &GraphController::onEntityInsertObject, insertions},
    {"ToManyCreate", &GraphController::onToManyCreateAndAssignObject, insertions},
    {"EntityDelete", &GraphController::onEntityDeleteObject, tableDeletions + fetchedDeletion},
    {"ToManyDelete", &GraphController::onToManyDeleteObjects, tableDeletions + fetchedDeletion},
    {"ToManyUnassign",
     &GraphController::onToManyUnassignObjects,
     {{Page::ToMany, "unlinks"}, {Page::Ordered, "unlinks"}}},
    {"ToManyAssign", &GraphController::onToManyAssignExistingObject,
     toOneAssignments + Effects{{Page::ToMany, "asks links"}, {Page::Ordered, "asks links"}}},
    {"ToOneAssign", &GraphController::onToOneAssignExistingObject, toOneAssignments},
    {"ToOneCreate",
     &GraphController::onToOneCreateAndAssignObject,
     {{Page::ToOne, "inserts links unlinks"}, {Page::EmptyToOne, "inserts links"}}},
    {"ToOneDelete", &GraphController::onToOneDeleteObject, toOneDeletion},
    {"ToOneUnassign", &GraphController::onToOneUnassignObject, {{Page::ToOne, "unlinks"}}},
};

// A fixture used as a plain object: the test creates a new one for each page, so no run sees the
// store or the navigator of another.
class Actions : public Navigator {
public:
    /// Opens the page, with its first row selected, and tells what the work does to the context and to the page's
    /// relationship. A selector is answered with its first row.
    QString effect(Page page, void (GraphController::*perform)())
    {
        openPage(page);
        if (table() && table()->model()->rowCount() > 0)
            clickCell(table(), 0);
        // To-one pages have no selection and give an empty list. It is read before the action,
        // because the action may change the selection.
        const ObjectList target = navigator->currentState().selectedObjects().value_or(ObjectList());
        const ObjectSet before = members();

        QStringList words;
        const QObject whilePerforming;
        // The timer has to be set first, because an action that opens a selector blocks in it
        // until it is answered. The timer then fires inside that nested loop. Without a selector
        // it fires in the event loop turn below and finds no modal widget. Its context object dies
        // before the words it captures, so it cannot run after this method returns.
        QTimer::singleShot(0, &whilePerforming, [&] {
            if (QWidget* selector = QApplication::activeModalWidget()) {
                words.append("asks");
                activate(selector);
                clickCell(find<Loom::TableView>(selector), 0);
                clickButton(selector, "OK");
            }
        });
        (*navigator.*perform)();
        turnEventLoop();

        const auto& context = *store.context();
        const ObjectSet after = members();
        // Asked in both directions, this tells links from unlinks: when one author replaces
        // another, each set holds an object the other lacks. A mere change of order counts as
        // neither.
        const auto hasMoreThan = [](const ObjectSet& one, const ObjectSet& other) {
            return std::ranges::any_of(one, [&](const auto& object) { return !other.contains(object); });
        };
        if (context.insertedObjects().size() == 1)
            words.append("inserts");
        // With a selection, its first object must be among the deleted ones. Without one, as on a
        // to-one page, any deletion counts.
        if (!context.deletedObjects().isEmpty() && (target.isEmpty() || target.at(0)->isDeleted()))
            words.append("deletes");
        if (hasMoreThan(after, before))
            words.append("links");
        if (hasMoreThan(before, after))
            words.append("unlinks");
        // Catches a change that none of the words describes, and also a selector that was answered
        // without any effect.
        EXPECT_EQ(context.hasChanges(), !words.isEmpty());
        return words.join(' ');
    }

private:
    // The base class leaves this pure virtual. An empty body is enough to create the fixture
    // outside the TEST macros.
    void TestBody() override {}

    void openPage(Page page)
    {
        switch (page) {
        case Page::None:
            return;
        case Page::Entity:
            return open();
        case Page::Template:
            return open({results("LongBooks")});
        case Page::Fetched:
            return open({following(salt, "bySameAuthor")});
        case Page::ToMany:
            return openRelationship(mara, "books");
        case Page::Ordered:
            return openRelationship(salt, "chapters");
        case Page::ToOne:
            return openRelationship(salt, "author");
        case Page::EmptyToOne:
            return openRelationship(notes, "author");
        case Page::DeletedToMany:
        case Page::DeletedToOne:
            openRelationship(salt, page == Page::DeletedToMany ? "genres" : "author");
            // Saving makes the deletion final and leaves the context without changes, so that
            // whatever effect() finds later comes from the action. The page must survive as the
            // second of two, or the action would run on the root page instead.
            store.context()->deleteObject(salt);
            store.save();
            EXPECT_EQ(navigator->graphRequests().size(), 2u);
        }
    }

    void openRelationship(const ObjectRef& object, const QString& name)
    {
        _owner = object;
        _relationshipName = name;
        open({following(object, name)});
    }

    // Brings each kind of page to one form: a to-many value gives all its objects, a to-one value
    // a set of one, and a nil value or a page without an owner an empty set.
    ObjectSet members() const
    {
        const Value value = _owner ? _owner->value(_relationshipName) : Value();
        if (const auto* objects = value.objects())
            return {objects->begin(), objects->end()};
        return value.isNil() ? ObjectSet() : ObjectSet{value.object()};
    }

    ObjectRef _owner;
    QString _relationshipName;
};

class EachAction : public testing::TestWithParam<Action> {};

} // namespace

TEST_P(EachAction, WorksOnThePagesItServesAndOnNoOther)
{
    const auto& [name, perform, effects] = GetParam();
    for (const Page page : everyPage) {
        // The message gives the page by its position in the enum, counted from 0, so page 4 is
        // ToMany.
        EXPECT_EQ(Actions().effect(page, perform), effects.contains(page) ? effects.at(page) : QString())
            << "on page " << static_cast<int>(page);
    }
}

// The action's name becomes part of the test name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Navigator, EachAction, testing::ValuesIn(actions),
                         [](const auto& info) { return info.param.name; });

TEST_F(Navigator, NothingIsAssignedAfterCancelOrToAnObjectThatWasDeletedMeanwhile)
{
    const auto tides = store.book("A Map of Tides");
    const auto tomas = relatedObject(tides, "author");
    // Every row is chosen so that the book by another author is among them. A wrongly made
    // assignment would take it away from that author.
    const auto chooseAll = [](QWidget* selector) { find<Loom::TableView>(selector)->selectAll(); };
    open({following(mara, "books")});

    // The answer is prepared before the action starts, since the call further down returns only
    // when the selector has closed.
    whenModal([&](QWidget* selector) {
        chooseAll(selector);
        clickButton(selector, "Cancel");
    });
    navigator->onToManyAssignExistingObject();
    EXPECT_FALSE(store.context()->hasChanges());

    whenModal([&](QWidget* selector) {
        store.context()->deleteObject(mara);
        // Lets the navigator learn of the deletion while the selector is still open, before OK is
        // clicked.
        turnEventLoop();
        chooseAll(selector);
        clickButton(selector, "OK");
    });
    navigator->onToManyAssignExistingObject();
    EXPECT_EQ(relatedObject(tides, "author"), tomas);
}

TEST_F(Navigator, ThePlaceholderOfADeletedObjectOffersNothing)
{
    // This book has no author, so the page shows the placeholder with its two buttons. After the
    // deletion there is nothing left to assign to, and both must be disabled.
    open({following(notes, "author")});
    store.context()->deleteObject(notes);
    store.save();
    for (const QString title : {"Create Object", "Select…"})
        EXPECT_FALSE(findByText(view(), title)->isEnabled());
}
