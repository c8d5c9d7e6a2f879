/*
 * Drives an objects controller in a window with simulated clicks and keys, and checks the cells
 * shown, the values that reach the objects and the signals sent. BooksTable is fixture and Page in
 * one and starts with five rows by ascending title: A Map of Tides, Field Notes, Glass & Ember,
 * The Salt Road, Winter Orchard. The row numbers in its tests rest on that order. Rows come and go
 * with a turn of the event loop, so tests that insert or delete objects turn it before they count
 * rows.
 */
#include "Page.h"

#include <Keel/Date.h>
#include <OrvUIObjects/ObjectRowView.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

namespace OrvUIObjects {
using Persistence::NSPropertyDescription;
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Persistence::Value;
using Testing::chooseMenuItem;
using Testing::clickCell;
using Testing::clickHeader;
using Testing::doubleClickCell;
using Testing::enterCellText;
using Testing::openMenu;
using Testing::press;
using Testing::rightClickAt;
using Testing::rightClickCell;
using Testing::SampleStore;
using Testing::shownTexts;
using Testing::TestStore;
using Testing::turnEventLoop;
using Testing::type;

namespace {

using testing::Contains;

/// The books, sorted by title.
class BooksTable : public testing::Test, public Page {
protected:
    BooksTable()
        : BooksTable(std::make_unique<SampleStore>())
    {}

    // The Page base is built before any member, yet its request needs a store. The parameter keeps
    // the store alive meanwhile and then hands it to the member; moving the pointer leaves the
    // store itself where it was.
    explicit BooksTable(std::unique_ptr<SampleStore> sampleStore)
        : Page(entityRequest(*sampleStore, "Book"))
        , store(std::move(sampleStore))
    {
        clickHeader(table, column("title"));
        // Connected after the header click, so that anything the first sort reports stays out of
        // the recorded selections.
        QObject::connect(&controller, &ObjectsController::selectionChanged,
                         [this](const ObjectList& objects) { selections.push_back(titles(objects)); });
    }

    // Leaves the editor open with its text uncommitted, so a test can change the rows underneath
    // it.
    void beginTyping(int row, const QString& text)
    {
        doubleClickCell(table, row, column("title"));
        type(text);
    }

    std::unique_ptr<SampleStore> store;
    std::vector<std::vector<Value>> selections;
};

TEST_F(BooksTable, ShowsEachKindOfValueWithTheOptionsInForce)
{
    store->book("Field Notes")->setValue(1.23456, "weight");
    store->book("Field Notes")->setValue(QByteArray(2048, 'x'), "cover");
    // An empty string must read differently from a missing value: isbn shows "empty" where pages
    // shows "nil".
    store->book("Field Notes")->setValue("", "isbn");
    const std::pair<QString, QString> cells[] = {{"weight", "1.23"},     {"pages", "nil"},  {"isbn", "empty"},
                                                 {"cover", "2 KB"},      {"layout", "nil"}, {"author", "nil"},
                                                 {"genres", "0 objects"}};
    for (const auto& [title, expected] : cells)
        EXPECT_EQ(text(1, title), expected);
    EXPECT_EQ(text(3, "bySameAuthor"), "2 objects");

    // New options act on the rows already shown: 1.23456 had two decimals and now rounds to
    // 1.2346.
    controller.setOptions({.maximumFractionDigits = 4});
    EXPECT_EQ(text(1, "weight"), "1.2346");
}

TEST_F(BooksTable, NumbersAndDatesFitTheirColumnsOrAreCutAtTheEnd)
{
    // Long values that the columns have to make room for: the largest 64-bit integer has 19 digits
    // before any grouping.
    store->book("Field Notes")->setValue(std::numeric_limits<qint64>::max(), "words");
    store->book("Field Notes")
        ->setValue(Keel::Date::fromDateTime(QDateTime(QDate(2027, 9, 29), QTime(23, 58))), "published");
    store->book("Field Notes")->setValue(-1'234'567.25, "price");
    turnEventLoop();
    for (const QString title : {"words", "published", "price", "pages"}) {
        SCOPED_TRACE(title.toStdString());
        const int width = table->horizontalHeader()->sectionSize(column(title));
        // The column must leave at least 12 pixels beyond the text. The pages column is held to
        // this too, although its cell is nil.
        EXPECT_GE(width, table->fontMetrics().horizontalAdvance(text(1, title)) + 12);
        const auto* cell = table->dataSource()->cell(1, *table->tableColumns().at(column(title)));
        ASSERT_TRUE(cell);
        // The cast is unchecked, so the content of these four columns has to be a TextCell.
        EXPECT_EQ(static_cast<const Loom::TextCell&>(*cell->content).elideMode, Qt::ElideRight);
    }
}

TEST_F(BooksTable, EditsGoIntoTheObjectAndTabMovesOn)
{
    const auto book = store->book("A Map of Tides");
    // The grouping comma is accepted: "1,234" is stored as 1234.
    enterCellText(table, 0, column("pages"), "1,234");
    EXPECT_EQ(book->value("pages"), 1234);

    // F2 edits the cell with its whole value selected, so one Backspace empties it. Tab commits
    // that as nil, not 0, and opens the price cell, which receives 9.5.
    press(Qt::Key_F2);
    press(Qt::Key_Backspace);
    press(Qt::Key_Tab);
    type("9.5");
    press(Qt::Key_Return);
    EXPECT_TRUE(book->value("pages").isNil());
    EXPECT_EQ(book->value("price"), 9.5);

    // Return opens the editor on the price again, and Escape throws the typed 7 away.
    press(Qt::Key_Return);
    type("7");
    press(Qt::Key_Escape);
    EXPECT_EQ(book->value("price"), 9.5);

    // Typing on a cell that is not being edited starts an edit that replaces the value, so 12 does
    // not end up appended to 9.5.
    type("12");
    press(Qt::Key_Return);
    EXPECT_EQ(book->value("price"), 12);
}

TEST_F(BooksTable, ADoubleClickOnTheSelectedRowReplacesTheWholeValue)
{
    const auto book = store->book("A Map of Tides");
    // The row is selected beforehand so that the double click lands on a selected row. The typed
    // text must still replace the full title rather than be inserted into it.
    clickCell(table, 0, column("title"));
    doubleClickCell(table, 0, column("title"));
    type("Tides");
    press(Qt::Key_Return);
    EXPECT_EQ(book->value("title"), "Tides");
}

TEST_F(BooksTable, AnEditReachesItsOwnObjectWhateverHappensToTheRows)
{
    const auto book = store->book("Glass & Ember");
    beginTyping(2, "Moved");
    // Deleting row 1 moves the edited book from row 2 to row 1 while its editor is open. The rest
    // of the typing has to continue in the same editor and reach the same book.
    store->context()->deleteObject(store->book("Field Notes"));
    turnEventLoop();
    type(" up");
    press(Qt::Key_Return);
    EXPECT_EQ(book->value("title"), "Moved up");

    beginTyping(1, "Filtered");
    // The open edit is committed before the filter is applied, otherwise the filter would look for
    // a title that is not stored yet.
    controller.applyFilter("filtered");
    EXPECT_THAT(texts("title"), ElementsAre("Filtered"));

    // 671 is the book's page count. Setting it to 1 takes the row out of the filter during the
    // edit, and the typed title is stored all the same.
    controller.applyFilter("671");
    beginTyping(0, "Gone from view");
    book->setValue(1, "pages");
    turnEventLoop();
    EXPECT_EQ(table->numberOfRows(), 0);
    EXPECT_EQ(book->value("title"), "Gone from view");
}

TEST_F(BooksTable, SortingAndFilteringClearTheSelectionSoThatDeleteHitsNothing)
{
    clickCell(table, 0);
    // The second click on this header reverses the order, which puts Winter Orchard in the row
    // that had been selected. Had the selection stayed with the index, the deletion below would
    // hit the wrong book.
    clickHeader(table, column("title"));
    EXPECT_EQ(text(0, "title"), "Winter Orchard");
    EXPECT_THAT(selections, ElementsAre(ElementsAre("A Map of Tides"), IsEmpty()));
    controller.deleteObjects();
    EXPECT_FALSE(store->context()->hasChanges());

    controller.applyFilter("no such book");
    EXPECT_THAT(shownTexts(controller.view()), Contains("No Matching Objects"));
    // Lifting the filter removes the message and keeps the descending order.
    controller.applyFilter(std::nullopt);
    EXPECT_EQ(text(0, "title"), "Winter Orchard");
    EXPECT_THAT(shownTexts(controller.view()), IsEmpty());
}

TEST_F(BooksTable, RowsComeAndGoWithTheChangeReportAndTheSelectionKeepsToItsObjects)
{
    clickCell(table, 3);
    clickCell(table, 1, 0, Qt::ControlModifier);
    store->insert("Book");
    store->context()->deleteObject(store->book("A Map of Tides"));
    // Before the event loop turns the old rows still stand. Afterwards one row has gone and the
    // new book without a title is last, again at 4.
    EXPECT_EQ(text(4, "title"), "Winter Orchard");
    turnEventLoop();
    EXPECT_EQ(text(4, "title"), "nil");
    // The selection follows the objects from rows 1 and 3 to their new rows and lists them in row
    // order, not in the order of the clicks.
    EXPECT_THAT(titles(controller.selectedObjects()), ElementsAre("Field Notes", "The Salt Road"));

    controller.deleteObjects();
    turnEventLoop();
    EXPECT_THAT(texts("title"), ElementsAre("Glass & Ember", "Winter Orchard", "nil"));
    EXPECT_THAT(selections.back(), IsEmpty());
}

TEST_F(BooksTable, CountsReportClicksAndKeys)
{
    std::vector<Value> followed;
    const auto follow = [&](const ObjectRef& object, const NSPropertyDescription* property) {
        followed.insert(followed.end(), {object->value("title"), property->name()});
    };
    // Setting the configuration again drops the sort, hence the second header click below. The
    // exact list at the end also shows that each activation is reported once after this.
    controller.setConfiguration(*controller.configuration());
    QObject::connect(&controller, &ObjectsController::fetchedPropertyChosen, follow);
    QObject::connect(&controller, &ObjectsController::relationshipChosen,
                     [&](const RelationshipAction& action) { follow(action.object, action.relationship); });
    clickHeader(table, column("title"));

    clickCell(table, 3, column("chapters"));
    // Left moves from chapters to author, and Space then acts on that count as a click would.
    press(Qt::Key_Left);
    press(Qt::Key_Space);
    clickCell(table, 4, column("bySameAuthor"));
    EXPECT_THAT(followed,
                ElementsAre("The Salt Road", "chapters", "The Salt Road", "author", "Winter Orchard", "bySameAuthor"));
}

TEST_F(BooksTable, ARightClickOrTheMenuKeyOffersTheUtilitiesOfOneCell)
{
    rightClickCell(table, 0, column("pages"));
    // A right click brings up the menu without starting an edit.
    EXPECT_EQ(table->cellEditor(), nullptr);
    chooseMenuItem("Set to 0");
    EXPECT_EQ(text(0, "pages"), "0");

    // Moves the current cell down to row 1. The keyboard event carries no useful position, so the
    // menu has to go by the current cell: 32,767 lands there and the other rows keep their values.
    press(Qt::Key_Down);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {}, {});
    QCoreApplication::sendEvent(table, &menuKey);
    chooseMenuItem("Set to Int16.max");
    EXPECT_THAT(texts("pages"), ElementsAre("0", "32,767", "671", "312", "548"));
}

TEST_F(BooksTable, AMovedAndAHiddenColumnAreReportedAndRestored)
{
    auto configuration = *controller.configuration();
    QObject::connect(&controller, &ObjectsController::columnConfigurationChanged,
                     [&](const auto& layout) { configuration.columnConfiguration = layout; });
    // The drag uses fixed x positions, which hit the intended columns only if the table is
    // scrolled fully left.
    table->horizontalScrollBar()->setValue(0);
    QWidget* header = table->horizontalHeader()->viewport();
    QTest::mousePress(header, Qt::LeftButton, {}, {50, 10});
    // The pointer moves in several steps, as a header drag starts only after the pointer has
    // travelled some distance.
    for (const int x : {80, 150, 190})
        QTest::mouseMove(header, {x, 10});
    QTest::mouseRelease(header, Qt::LeftButton, {}, {190, 10});
    ASSERT_TRUE(configuration.columnConfiguration);
    EXPECT_EQ(configuration.columnConfiguration->items[1].identifier, "base/AttributeColumn/copies");

    rightClickAt(header, {50, 10});
    chooseMenuItem("isbn");
    // The signal handler has kept this configuration up to date, so applying it must bring back
    // both the move, with cover now first, and the hidden isbn.
    controller.setConfiguration(configuration);
    EXPECT_EQ(column("cover"), 0);
    EXPECT_TRUE(table->tableColumns()[column("isbn")]->isHidden);

    rightClickAt(header, {50, 10});
    // A hidden column stays in tableColumns() and in the menu, which is why one index serves for
    // both.
    EXPECT_FALSE(openMenu()->actions()[column("isbn")]->isChecked());
    chooseMenuItem("isbn");
    EXPECT_FALSE(configuration.columnConfiguration->items[column("isbn")].isHidden);
}

TEST_F(BooksTable, TheCurrentCellLeavesAColumnThatIsHidden)
{
    clickCell(table, 1, column("pages"));
    table->setTableColumnHidden(*table->tableColumns()[column("pages")], true);
    EXPECT_EQ(table->currentIndex().row(), 1);
    // The row is kept, but the current cell must move to a visible column so that keys do not act
    // on a cell out of sight.
    EXPECT_FALSE(table->isColumnHidden(table->currentIndex().column()));
}

TEST_F(BooksTable, RowsShowTheirStateUntilTheSave)
{
    const auto colorOfRow = [&](int row) {
        turnEventLoop();
        // Samples one pixel below the row's top edge, after a turn of the event loop has let the
        // change reach the table.
        return table->viewport()->grab().toImage().pixelColor(200, table->cellRect({row, 0}).top() + 1);
    };
    // Taken before any edit, so the comparison after the save does not depend on the colours of
    // the platform.
    const QColor plain = colorOfRow(0);
    store->book("A Map of Tides")->setValue(2, "copies");
    store->book("Field Notes")->setValue(0, "pages");
    EXPECT_GT(colorOfRow(0).blue(), colorOfRow(0).red());
    EXPECT_GT(colorOfRow(1).red(), colorOfRow(1).blue());

    // Replaces the 0 that tinted the row red before the context is saved.
    store->book("Field Notes")->setValue(1, "pages");
    store->save();
    EXPECT_EQ(colorOfRow(0), plain);
}

TEST_F(BooksTable, ANewConfigurationStartsAfreshAndNoneEmptiesTheTable)
{
    controller.applyFilter("salt");
    clickCell(table, 0);
    // Applying the same configuration is still a fresh start: filter, selection and title order
    // go, and the table sorts by copies again.
    controller.setConfiguration(controller.configuration());
    EXPECT_EQ(table->numberOfRows(), 5);
    EXPECT_THAT(table->sortDescriptors(), ElementsAre(Loom::SortDescriptor{"copies", true}));
    EXPECT_THAT(selections.back(), IsEmpty());

    // Without a configuration, inserting and refreshing must do nothing, rather than fail or leave
    // a change in the context.
    controller.setConfiguration(std::nullopt);
    controller.insertObject();
    controller.refresh();
    EXPECT_EQ(table->numberOfRows(), 0);
    EXPECT_THAT(table->tableColumns(), IsEmpty());
    EXPECT_FALSE(store->context()->hasChanges());
}

TEST_F(BooksTable, AFailedFetchIsSaidInPlaceOfTheRowsUntilAReloadSucceeds)
{
    const auto saysFailure = [&] { return shownTexts(controller.view()).join("").contains("could not be fetched"); };
    // Renaming the table underneath makes the next fetch fail.
    store->sql("ALTER TABLE ZBOOK RENAME TO ZAWAY");
    controller.applyFilter("salt");
    EXPECT_TRUE(saysFailure());
    EXPECT_EQ(table->numberOfRows(), 0);

    store->sql("ALTER TABLE ZAWAY RENAME TO ZBOOK");
    // The filter given during the failure stays in force, so the successful reload shows one book
    // and not all five.
    controller.refresh();
    EXPECT_FALSE(saysFailure());
    EXPECT_THAT(texts("title"), ElementsAre("The Salt Road"));
}

TEST(ObjectsTable, FetchedPropertiesThatCannotBeFetchedStopNothing)
{
    TestStore store(R"xml(<entity name="Item">
        <fetchedProperty name="noRequest"/>
        <fetchedProperty name="noEntity"><fetchRequest entity="Missing"/></fetchedProperty>
        <fetchedProperty name="unknownKey"><fetchRequest entity="Item" predicateString="nope == 1"/></fetchedProperty>
    </entity>)xml");
    const auto item = store.insert("Item");
    // Each broken property is tried twice: as a cell it reads nil and leaves the rest of the row
    // alone, and as a page of its own it shows the failure.
    for (const QString name : {"noRequest", "noEntity", "unknownKey"}) {
        EXPECT_EQ(Page(entityRequest(store, "Item")).text(0, name), "nil");
        Page page(propertyRequest(item, name));
        EXPECT_TRUE(shownTexts(page.controller.view()).join("").contains("could not be fetched"));
    }
}

TEST(ObjectsTable, DerivedAttributesAreReadOnlyAndAnOrderedPageClaimsNoSortOrder)
{
    const SampleStore store;
    Page authors(entityRequest(store, "Author"));
    EXPECT_FALSE(authors.table->editCell({0, authors.column("bookCount")}));

    Page chapters(propertyRequest(store.book("The Salt Road"), "chapters"));
    clickHeader(chapters.table, chapters.column("title"));
    // The rows follow the relationship's order, so a header click must not leave a sort arrow that
    // claims otherwise.
    EXPECT_THAT(chapters.table->sortDescriptors(), IsEmpty());
}

TEST(ObjectRowView, AdjacentSelectedRowsJoinAndAWideTableIsSquare)
{
    Loom::TableRow row{.bounds = {0, 0, 200, 26}, .isSelected = true, .isNextRowSelected = true};
    // Near the top the point at x 11 falls outside the rounded corner. At the bottom the same x is
    // inside, because the next row is selected and the edge there is square.
    EXPECT_FALSE(ObjectRowView::shape(row).contains(QPointF(11, 1)));
    EXPECT_TRUE(ObjectRowView::shape(row).contains(QPointF(11, 25)));
    row.isWiderThanView = true;
    // In a table wider than its view the shape reaches the row's edge, so even the corner point
    // (1, 1) is inside.
    EXPECT_TRUE(ObjectRowView::shape(row).contains(QPointF(1, 1)));
}

} // namespace
} // namespace OrvUIObjects
