/*
 * Checks the requests that drive graph navigation and the types that remember them: which edits a
 * request allows, when deleting an object invalidates it, how two histories are cut back, and how
 * column layouts survive a trip through JSON. Tests on the Requests fixture share its sample
 * objects and its helpers all, results and following, which build the requests; the to-one and
 * autosave tests set up their own data. The history tests push requests in a known order first and
 * then judge each pop by what remains.
 */
#include "Navigator.h"

#include <OrvAssets/Icons.h>
#include <OrvUIGraph/Autosave.h>
#include <OrvUIGraph/History.h>
#include <OrvUIGraph/HistoryView.h>

#include <QJsonDocument>
#include <QJsonObject>

using OrvUIGraph::Autosave;
using OrvUIGraph::GraphRequestRef;
using OrvUIGraph::History;
using OrvUIGraph::HistoryView;
using OrvUIGraph::ObjectGraphRequest;
using Testing::chooseMenuItem;
using Testing::click;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::menuTitles;
using Testing::Requests;
using Testing::TestStore;
using Testing::TestWindow;
using Status = ObjectGraphRequest::ValidationStatus;

TEST_F(Requests, AllowTheirEditsAndBecomeInvalidWithTheirObject)
{
    struct Case {
        GraphRequestRef request;
        ObjectGraphRequest::Features features;
        Status before;
        Status after;
    };
    // Requests for a whole entity or for stored results don't start from salt and stay valid. The
    // four that follow a property of salt turn invalid with it, while the last one follows notes
    // and keeps the status it had.
    const std::vector<Case> cases{
        {all("Book"), {true, true}, Status::Valid, Status::Valid},
        {results("LongBooks"), {false, true}, Status::Valid, Status::Valid},
        {following(salt, "genres"), {true, true}, Status::Valid, Status::Invalid},
        {following(salt, "chapters"), {true, true}, Status::Valid, Status::Invalid},
        {following(salt, "bySameAuthor"), {false, true}, Status::Valid, Status::Invalid},
        {following(salt, "author"), {}, Status::Valid, Status::Invalid},
        {following(notes, "author"), {}, Status::PartiallyValid, Status::PartiallyValid},
    };

    for (const auto& [request, features, before, after] : cases) {
        EXPECT_EQ(request->features(), features);
        EXPECT_EQ(request->validationStatus(), before);
    }
    // The statuses are read straight after the deletion, with no save and no turn of the event
    // loop in between.
    store.context()->deleteObject(salt);
    for (const auto& [request, features, before, after] : cases)
        EXPECT_EQ(request->validationStatus(), after);

    // Index 3 is the chapters request. Its source object is deleted by now, yet it must still tell
    // its kind.
    EXPECT_EQ(cases[3].request->asObjects()->objectsViewRequest().kind(),
              OrvUIObjectsCore::ObjectsViewRequest::Kind::OrderedToMany);
}

TEST(ToOneRequest, AcceptsAnInheritedRelationship)
{
    // Leaf inherits next from Node, so the relationship belongs to Node while the source object is
    // a Leaf. A check for the very same entity would wrongly refuse this pair.
    TestStore store(R"(<entity name="Node"><relationship name="next" optional="YES" destinationEntity="Node"/></entity>
                       <entity name="Leaf" parentEntity="Node"/>)");
    const auto request =
        ObjectGraphRequest::toOne(store.context(), store.insert("Leaf"), store.relationship("Node.next"));
    const auto added = request->addObject();
    EXPECT_EQ(request->relatedObject(), added);
}

TEST_F(Requests, TheHistoryViewListsThemAndCutsBackToTheChosenOne)
{
    using OrvAssets::entityIcon;
    using OrvAssets::fetchRequestIcon;
    using OrvAssets::typeIconFetchedProperty;
    using OrvAssets::typeIconToManyRelation;
    using OrvAssets::typeIconToOneRelation;
    const std::vector<GraphRequestRef> requests{
        all("Author"),        following(mara, "books"),        following(salt, "publisher"),
        results("LongBooks"), following(salt, "bySameAuthor"), following(salt, "chapters")};
    // Matched to the requests by index, so both lists have to keep the same order.
    const std::vector icons{entityIcon(),       typeIconToManyRelation(),  typeIconToOneRelation(),
                            fetchRequestIcon(), typeIconFetchedProperty(), typeIconToManyRelation()};
    HistoryView history;
    const TestWindow window(history, {200, 40});
    std::vector<GraphRequestRef> popped;
    QObject::connect(&history, &HistoryView::popped,
                     [&](const GraphRequestRef& request) { popped.push_back(request); });
    for (const auto& request : requests)
        history.push(request);

    EXPECT_EQ(history.items(), requests);
    EXPECT_EQ(history.title(), "chapters");
    // QIcon has no equality operator, so the cache keys are compared instead.
    for (size_t index = 0; index < icons.size(); ++index)
        EXPECT_EQ(history.itemArray()[index]->icon().cacheKey(), icons[index].cacheKey()) << index;

    click(&history);
    // Titles aren't unique: the stored results and the fetched property both appear as Book.
    EXPECT_THAT(menuTitles(), ElementsAre("Author", "books", "publisher", "Book", "Book", "chapters"));
    chooseMenuItem("publisher");
    // Choosing publisher has already cut the list to its first three requests, so requests[4] is
    // gone and popTo changes and reports nothing. pop then drops publisher and reports books, the
    // request that is now last.
    history.popTo(requests[4]);
    history.pop();
    EXPECT_THAT(popped, ElementsAre(requests[2], requests[1]));
    EXPECT_THAT(history.items(), ElementsAre(requests[0], requests[1]));
    EXPECT_EQ(history.title(), "books");

    // This handler changes the history from within its own signal. Choosing books, already the
    // last item, must still report it, and replace then leaves it as the only one.
    QObject::connect(&history, &HistoryView::popped, [&](const GraphRequestRef& request) { history.replace(request); });
    click(&history);
    chooseMenuItem("books");
    EXPECT_THAT(history.items(), ElementsAre(requests[1]));
    history.pop();
    history.pop();
    EXPECT_THAT(history.items(), IsEmpty());
}

TEST_F(Requests, AHistoryPopsToTheLastMention)
{
    // Two requests for the same entity count as different. If they were equal, popTo(first) would
    // stop at the fifth item and cut nothing.
    const GraphRequestRef first = all("Book");
    const GraphRequestRef second = all("Book");
    History history;
    for (const auto& request : {first, second, first, second, second})
        history.push(request);

    history.popTo(first);
    EXPECT_THAT(history.items(), ElementsAre(first, second, first));
    // A null target drops just the last request. On the empty history below it does nothing.
    history.popTo(nullptr);
    EXPECT_THAT(history.items(), ElementsAre(first, second));
    history.reset();
    history.popTo(nullptr);
    EXPECT_THAT(history.items(), IsEmpty());
}

TEST(Autosave, KeepsTheLastLayoutOfEachEntityAndRefusesOtherForms)
{
    const auto parsed = [](const char* text) { return Autosave::fromJson(QJsonDocument::fromJson(text).object()); };
    const Loom::ColumnConfiguration layout{{{"title", 120, true}}};
    Autosave record;
    EXPECT_EQ(parsed(R"({"entitiesByName": {}})"), record);

    // The same entity is set twice, so the second layout has to replace the empty first one.
    record.set({}, "Book");
    record.set(layout, "Book");
    EXPECT_EQ(record.toJson()["entitiesByName"]["Book"], layout.toJson());
    EXPECT_EQ(Autosave::fromJson(record.toJson()), record);

    // One bad entry refuses the whole record: a missing entitiesByName, a list in its place, or a
    // layout that is a number.
    for (const char* text : {"{}", R"({"entitiesByName": []})", R"({"entitiesByName": {"Book": 1}})"})
        EXPECT_EQ(parsed(text), std::nullopt) << text;
}
