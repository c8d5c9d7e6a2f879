/*
 * Drives the navigator's stack of pages: pushing, popping, following clicks, and dropping pages
 * whose objects are gone. The fixture records each reported top state and the column layouts, and
 * the tests compare these records with the stack and with the visible widgets. The root page lists
 * all books and is opened first, and the other pages are pushed on top of it. Several tests clear
 * the recorded states first so that they see only what the next step reports.
 */
#include "Navigator.h"

#include <QHeaderView>
#include <QTest>

using OrvUIGraph::GraphController;
using OrvUIGraph::GraphRequestRef;
using OrvUIGraph::GraphState;
using OrvUIGraph::ObjectGraphRequest;
using Persistence::ObjectList;
using Testing::click;
using Testing::clickButton;
using Testing::clickCell;
using testing::Contains;
using testing::ElementsAre;
using Testing::enterText;
using Testing::eventually;
using testing::IsEmpty;
using Testing::Navigator;
using Testing::shownTexts;
using Testing::turnEventLoop;

using Navigation = Navigator;

TEST_F(Navigation, EachChangeOfTheTopPageIsReportedOnce)
{
    // Takes the recorded states and leaves the list empty, so each check covers just the steps
    // since the last one. Anything read from states.back() must therefore be read before this is
    // called.
    const auto reported = [this] {
        QStringList texts;
        for (const auto& state : std::exchange(states, {}))
            texts.append(state.debugDescription().remove("\n=============="));
        return texts;
    };
    EXPECT_THAT(reported(), ElementsAre("<empty>"));

    open();
    EXPECT_THAT(reported(), ElementsAre("Entity Payload\nEntity: Book\nSelection:\n<none>"));

    const auto chapters = following(salt, "chapters");
    navigator->push(chapters);
    EXPECT_THAT(reported(), ElementsAre("To Many Payload\nObject: p1\nRelationship: chapters\nSelection:\n<none>"));
    navigator->push(following(salt, "bySameAuthor"));
    EXPECT_THAT(
        reported(),
        ElementsAre("Fetched Property Payload\nObject: p1\nFetched Property: bySameAuthor\nSelection:\n<none>"));
    navigator->push(results("LongBooks"));
    EXPECT_THAT(reported(), ElementsAre("Fetch Request Payload\nSelection:\n<none>"));
    navigator->push(following(salt, "author"));
    EXPECT_EQ(states.back().entity(), store.entity("Book"));
    EXPECT_EQ(states.back().getIf<GraphState::ToOne>()->relatedObject, mara);
    EXPECT_EQ(states.back().selectedObjects(), std::nullopt);
    EXPECT_THAT(reported(), ElementsAre("To One Payload\np1"));

    // The request is built anew with the same content. Pages are found by identity, so nothing is
    // popped and nothing reported.
    navigator->popTo(following(salt, "chapters"));
    EXPECT_THAT(reported(), IsEmpty()) << "an equal request is not the same one";
    navigator->popTo(chapters);
    EXPECT_EQ(states.back().entity(), store.entity("Chapter"));
    EXPECT_THAT(navigator->graphRequests(), ElementsAre(root, chapters));
    navigator->back();
    // The first call has already reached the root page, and going back from there does nothing.
    navigator->back();
    EXPECT_THAT(navigator->graphRequests(), ElementsAre(root));

    states.clear();
    // Unlike going back, this removes the root page too, so no table is left.
    navigator->reset();
    EXPECT_THAT(reported(), ElementsAre("<empty>"));
    EXPECT_EQ(table(), nullptr);
}

TEST_F(Navigation, APageKeepsItsSelectionAndItsFilterAndReportsThemOnlyOnTop)
{
    open();
    navigator->applyFilter("salt");
    clickCell(table(), 0);
    EXPECT_EQ(states.back().selectedObjects(), ObjectList{salt});
    EXPECT_EQ(states.back().filterString(), "salt");

    navigator->push(following(mara, "books"));
    EXPECT_EQ(states.back().filterString(), std::nullopt);
    navigator->back();
    EXPECT_EQ(states.back().selectedObjects(), ObjectList{salt});
    EXPECT_EQ(states.back().filterString(), "salt");

    // Puts another page on top, so that the deletion concerns a page that is covered. That page
    // must update without a report.
    navigator->push(following(store.person("Noor Haddad"), "books"));
    states.clear();
    store.context()->deleteObject(salt);
    turnEventLoop();
    EXPECT_THAT(states, IsEmpty());
    navigator->back();
    // The filter is still in force after the return, and the only book it let through has been
    // deleted.
    EXPECT_EQ(table()->model()->rowCount(), 0);
}

TEST_F(Navigation, ClicksInTablesAndInEditorsLeadOn)
{
    open();
    navigator->applyFilter("salt");
    clickCell(table(), 0, column("author"));
    EXPECT_THAT(shownTexts(view()), Contains("Mara Ellison"));

    click(control("books"));
    EXPECT_EQ(states.back().getIf<GraphState::ToMany>()->object, mara);
    // This cell belongs to a fetched property, which is announced by a different signal than the
    // relationships clicked before.
    clickCell(table(), 0, column("bySameAuthor"));
    EXPECT_EQ(table()->model()->rowCount(), 2);

    navigator->push(following(store.person("Ada Lindqvist"), "favourite"));
    click(control("bySameAuthor"));
    EXPECT_EQ(states.back().getIf<GraphState::FetchedProperty>()->object, salt);
    // The root page, the author, the books, the first fetched property, the favourite and the
    // second fetched property make six.
    EXPECT_EQ(navigator->graphRequests().size(), 6u);
}

TEST_F(Navigation, OptionsReachTheTablesBelowAndThoseToCome)
{
    // The filter brings the same book to row 0 on whichever page is on top, so the results can be
    // compared: 3.75 becomes 4 without fraction digits.
    const auto firstRating = [this] {
        navigator->applyFilter("winter");
        return table()->model()->index(0, column("rating")).data().toString();
    };
    open({following(mara, "books")});
    EXPECT_EQ(firstRating(), "3.75");

    // The root page exists already but is covered at this point, while the page of results is
    // created only later. Both must follow the new options.
    navigator->setOptions({.maximumFractionDigits = 0});
    navigator->back();
    EXPECT_EQ(firstRating(), "4");
    navigator->push(results("LongBooks"));
    EXPECT_EQ(firstRating(), "4");
}

TEST_F(Navigation, AColumnLayoutGoesToTheDelegateAndComesBackFromIt)
{
    open();
    auto* header = table()->horizontalHeader();
    const int width = header->sectionSize(1);
    // One pixel left of section 2 is the right border of section 1, where a drag resizes that
    // section.
    const QPoint edge(header->sectionViewportPosition(2) - 1, 5);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(header->viewport(), edge + QPoint(40, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(40, 0));
    // The layout need not be handed over at once, so the test waits for it before it opens the
    // pages again.
    ASSERT_TRUE(eventually([this] { return layouts.contains(root); }));

    // Opening again makes the navigator ask its delegate for the layout stored under the root
    // request.
    open();
    EXPECT_EQ(table()->horizontalHeader()->sectionSize(1), width + 40);
}

TEST_F(Navigation, TheFirstPageThatIsNotFullyValidEndsOnTop)
{
    const auto winter = store.book("Winter Orchard");
    const auto author = following(salt, "author");
    open({author, following(mara, "books"), following(winter, "chapters"), following(winter, "publisher")});

    store.context()->deleteObject(winter);
    turnEventLoop();
    // Of five pages, only the one above the book's chapters goes. The chapters page is the lowest
    // one that shows the deleted book, so it stays and ends on top.
    EXPECT_EQ(navigator->graphRequests().size(), 4u);
    EXPECT_EQ(states.back().entity(), store.entity("Chapter"));

    // Now the page right above the root is the lowest one affected. It stays as a placeholder, and
    // the pages above it go, although their own objects may still exist.
    salt->setValue({}, "author");
    turnEventLoop();
    EXPECT_THAT(navigator->graphRequests(), ElementsAre(root, author));
    EXPECT_THAT(shownTexts(view()),
                ElementsAre("No author assigned to object of entity Author.", "Create Object", "Select…"));
}

TEST_F(Navigation, APageMayBePoppedFromInsideItsOwnCallbacks)
{
    const auto goBack = [this](auto&&...) { navigator->back(); };
    const auto goBackOnce = [this] {
        // Cleared first, because going back reports a new top state, which would run this callback
        // again and pop further.
        onState = nullptr;
        navigator->back();
    };
    // In place of following the click.
    QObject::disconnect(navigator.get(), &GraphController::relationshipChosen, nullptr, nullptr);
    QObject::disconnect(navigator.get(), &GraphController::fetchedPropertyChosen, nullptr, nullptr);
    QObject::connect(navigator.get(), &GraphController::relationshipChosen, goBack);
    QObject::connect(navigator.get(), &GraphController::fetchedPropertyChosen, goBack);

    // The first three cases go back from the signal of a click, the last three from the report of
    // a new state after a selection, an edit or a creation. That callback is set only once the
    // page is open, or opening it would already trigger it.
    const std::vector<std::pair<GraphRequestRef, std::function<void()>>> cases{
        {following(mara, "books"), [&] { clickCell(table(), 0, column("genres")); }},
        {following(mara, "books"), [&] { clickCell(table(), 0, column("bySameAuthor")); }},
        {following(salt, "author"), [&] { click(control("books")); }},
        {following(mara, "books"), [&] { onState = goBackOnce, clickCell(table(), 0); }},
        {following(salt, "author"), [&] { onState = goBackOnce, enterText(control("name"), "Mara"); }},
        {following(notes, "author"), [&] { onState = goBackOnce, clickButton(view(), "Create Object"); }},
    };
    for (const auto& [request, act] : cases) {
        open({request});
        act();
        EXPECT_THAT(navigator->graphRequests(), ElementsAre(root));
        EXPECT_NE(table(), nullptr);
    }
}

TEST_F(Navigation, PoppedPagesAreFreedEvenAfterTheNavigator)
{
    open({following(mara, "books"), following(salt, "author"), following(notes, "author")});
    // Only weak references leave this lambda, so the test itself keeps no request alive. The root
    // is skipped because the fixture holds it.
    const auto requests = [this] {
        const auto held = navigator->graphRequests();
        return std::vector<std::weak_ptr<const ObjectGraphRequest>>(held.begin() + 1, held.end());
    }();

    navigator->popTo(root);
    // The navigator goes before the event loop turns, so any cleanup put off by popping has to
    // finish without it.
    navigator.reset();
    turnEventLoop();
    for (const auto& request : requests)
        EXPECT_TRUE(request.expired());
}
