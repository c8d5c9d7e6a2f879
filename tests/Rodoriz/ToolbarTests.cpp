/*
 * Checks that the toolbar, the Editor menu and the shortcuts offer what the current page allows
 * and act on the right objects. The tests move between pages through cells, the sidebar, the
 * history and the Back button, then read the enabled items, the menu's titles or a column of the
 * table. Where the file matters they save first and read it by SQL. The last test measures the
 * history item alone in a narrow toolbar.
 */
#include "Shell.h"

#include <Loom/Layout.h>
#include <OrvKit/NSManagedObjectContext+Objects.h>
#include <OrvUIGraph/ObjectGraphRequest.h>
#include <Plinth/ModelView.h>
#include <Rodoriz/toolbar/HistoryToolbarItem.h>

#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>

namespace Testing {
using Persistence::ContextRef;
using Persistence::NSFetchRequest;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Toolbar : public Shell {
protected:
    QStringList enabledItems() const
    {
        QStringList identifiers;
        // The result follows this order, so the expected lists have to name the items in it too.
        for (const char* identifier : {"InsertItem", "RemoveItem", "filter"}) {
            if (window.editingToolbar().findChild<QWidget*>(identifier)->isEnabled())
                identifiers << identifier;
        }
        return identifiers;
    }

    void choose(const QString& button, const QString& title)
    {
        clickButton(&window.editingToolbar(), button);
        chooseMenuItem(title);
    }

    /// The titles, with those of disabled items in brackets.
    QStringList editorMenu()
    {
        // Takes the first menu of the bar for the Editor menu, so that one must stand before Help.
        QMenu* menu = window.window()->menuBar()->actions().first()->menu();
        // Showing the menu emits aboutToShow, which gives its items the chance to be brought up to
        // date before they are read.
        menu->popup({});
        QStringList titles;
        for (const QAction* item : menu->actions())
            titles << (item->isEnabled() ? item->text() : '(' + item->text() + ')');
        menu->close();
        // The popup may have taken the focus, and later key presses are meant for the window.
        activate(window.window());
        return titles;
    }

    RodorizWC& window = openLibrary();
    const Rodoriz::EditingToolbar::Items& items = window.editingToolbar().items();
};

TEST_F(Toolbar, InsertsAndDeletesOnAnEntityPage)
{
    EXPECT_THAT(enabledItems(), ElementsAre("InsertItem", "filter"));
    click(items.insertItem);
    EXPECT_THAT(column(window, 0), ElementsAre("Ann", "Bob", "New"));

    clickCell(table(window), 1);
    click(items.deleteItem);
    EXPECT_THAT(column(window, 0), ElementsAre("Ann", "New"));
    // The selection went with Bob, so there is nothing to remove until another row is clicked.
    EXPECT_THAT(enabledItems(), ElementsAre("InsertItem", "filter"));
}

TEST_F(Toolbar, AnInsertedRowIsSelectedAndScrolledIntoView)
{
    const ContextRef context = window.rodorizVC().editing()->stack->context();
    // With Ann and Bob this makes 62 rows, 0 to 61, so the rows inserted below become 62 and 63.
    for (int count = 0; count < 60; ++count)
        OrvKit::makeAndInsertObject(context, context->managedObjectModel()->entityNamed("Author"));
    turnEventLoop();
    Loom::TableView* authors = table(window);
    clickCell(authors, 0);

    const auto isShownAndSelected = [&](int row) {
        // The end of the visible rows is exclusive: with an end of 62, row 62 is still out of
        // sight.
        return authors->selectedRowIndexes() == Keel::IndexSet{row} && row < authors->visibleRows().end
               && row >= authors->visibleRows().begin;
    };
    click(items.insertItem);
    EXPECT_TRUE(isShownAndSelected(62));
    // Goes back to the top, so that the shortcut has to scroll as well and not just find the end
    // already in view.
    clickCell(authors, 0);
    press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(isShownAndSelected(63));
    EXPECT_EQ(window.rodorizVC().editorVC().currentGraphState().selectedObjects()->size(), 1);
}

TEST_F(Toolbar, FollowsTheNavigatorThroughRelationshipsAndBackByTheHistory)
{
    // Column 1 is the relationship, so this opens Ann's books. The new book joins One and Two
    // there as a third row.
    clickCell(table(window), 0, 1);
    choose("Insert Object", "Create and Assign Object");
    clickCell(table(window), 0);
    choose("Delete Object", "Unassign Objects");
    // With One unassigned, row 0 is Two and row 1 the new book, which is deleted.
    clickCell(table(window), 1);
    choose("Delete Object", "Delete Objects");
    EXPECT_THAT(column(window, 0), ElementsAre("Two"));

    clickCell(table(window), 0, 1);
    // The author of Two is a to-one page: its object can be removed, but there is nothing to
    // insert or filter.
    EXPECT_THAT(enabledItems(), ElementsAre("RemoveItem"));
    click(&items.historyItem->historyView());
    EXPECT_THAT(menuTitles(), ElementsAre("Author", "books", "author"));
    chooseMenuItem("Author");
    EXPECT_THAT(column(window, 0), ElementsAre("Ann", "Bob"));

    app->saveContext(window);
    // Unassigning One only cleared its author, so it is still in the file. The new book was
    // deleted before any save, which leaves two rows.
    EXPECT_EQ(library.sql("SELECT 1 FROM ZBOOK WHERE ZTITLE = 'One' AND ZAUTHOR IS NULL").size(), 1u);
    EXPECT_EQ(library.sql("SELECT 1 FROM ZBOOK").size(), 2u);
}

TEST_F(Toolbar, TheDeleteButtonWithoutAModeDeletesTheSelection)
{
    clickCell(table(window), 0, 1); // Leaves the button with a to-many page's menu.
    click(items.backItem);
    const ContextRef context = window.rodorizVC().editing()->stack->context();
    // A page made from a fetch request offers no insert, and its delete has no choice between
    // unassigning and deleting.
    window.rodorizVC().navigator().push(
        OrvUIGraph::ObjectGraphRequest::fetch(std::make_shared<OrvUIObjectsCore::FetchRequestTemplateRequest>(
            "All", context, NSFetchRequest{.entity = context->managedObjectModel()->entityNamed("Author")})));
    EXPECT_THAT(enabledItems(), ElementsAre("filter"));

    clickCell(table(window), 1);
    // A plain click must delete Bob at once and not open the menu that the page of books had given
    // the button.
    click(items.deleteItem);
    app->saveContext(window);
    EXPECT_THAT(storedNames(), ElementsAre("Ann"));
}

TEST_F(Toolbar, EachPageKeepsItsOwnSearchText)
{
    enterText(items.filterItem, "An");
    EXPECT_THAT(column(window, 0), ElementsAre("Ann"));

    clickCell(table(window), 0, 1);
    // The books start with an empty field, and going back must bring "An" with it.
    EXPECT_EQ(items.filterItem->text(), "");
    click(items.backItem);
    EXPECT_EQ(items.filterItem->text(), "An");

    enterText(items.filterItem, "");
    EXPECT_THAT(column(window, 0), ElementsAre("Ann", "Bob"));
}

TEST_F(Toolbar, TheInspectorItemsStayAboveTheInspectorAndGoWithIt)
{
    OrvWorkbench::EditorVC& editor = window.rodorizVC().editorVC();
    const QWidget* separator = items.inspectorItem->parentWidget();
    editor.splitView()->setSizes({200, 550, 450});
    // Lets the toolbar follow the splitter's new sizes before they are compared.
    turnEventLoop();
    // The splitter's handle counts towards the inspector's part, so the items begin exactly where
    // the handle does.
    EXPECT_EQ(separator->width(), editor.inspectorVC().view()->width() + editor.splitView()->handleWidth());

    clickButton(items.inspectorItem, "Entity");
    EXPECT_EQ(editor.inspectorVC().inspector(), OrvUIInspector::Inspector::Entity);

    click(items.toggleInspectorItem);
    EXPECT_TRUE(editor.inspectorIsCollapsed());
    EXPECT_FALSE(separator->isVisible());
    click(items.toggleInspectorItem);
    EXPECT_TRUE(items.inspectorItem->isVisible());
}

TEST_F(Toolbar, TheEditorMenuSaysWhatThePageAllows)
{
    EXPECT_THAT(editorMenu(), ElementsAre("Insert Object", "(Delete Object)"));
    clickCell(table(window), 0);
    // Shift extends the selection from row 0 to row 1, and the menu's title then gives the number.
    clickCell(table(window), 1, 0, Qt::ShiftModifier);
    EXPECT_THAT(editorMenu(), ElementsAre("Insert Object", "Delete 2 Objects"));

    clickCell(table(window), 0, 1);
    // The same cell position on another page: the first click opened Ann's books, this one opens
    // the author of the first book.
    clickCell(table(window), 0, 1);
    EXPECT_THAT(editorMenu(), ElementsAre("(Insert Object)", "Delete Object"));

    // Three steps lead from the author to the books, to the list of authors and to the picker,
    // where neither action applies.
    for (int page = 0; page < 3; ++page)
        click(items.backItem);
    EXPECT_THAT(editorMenu(), ElementsAre("(Insert Object)", "(Delete Object)"));
}

TEST_F(Toolbar, OffersNoInsertOnAPageWhoseObjectIsDeleted)
{
    // Ann's books, one selected, and then Bob's, where there is nothing to select.
    for (const bool hasBooks : {true, false}) {
        clickCell(table(window), 0, 1);
        if (hasBooks)
            clickCell(table(window), 0);
        EXPECT_THAT(editorMenu(), ElementsAre("Insert Object", hasBooks ? "Delete Object" : "(Delete Object)"));

        // As the inspector of another page could delete it.
        const auto state = window.rodorizVC().editorVC().currentGraphState();
        // The pointer leads into the state, so the state is kept in a variable for as long as the
        // page is used.
        const auto* page = state.getIf<OrvUIGraph::GraphState::ToMany>();
        ASSERT_TRUE(page);
        const ContextRef context = window.rodorizVC().editing()->stack->context();
        context->deleteObject(page->object);
        // Makes the context report the deletion now, so that the checks below need no turn of the
        // event loop.
        context->processPendingChanges();
        EXPECT_THAT(enabledItems(), ElementsAre("filter"));
        EXPECT_THAT(editorMenu(), ElementsAre("(Insert Object)", "(Delete Object)"));
        // Back at the authors, Ann is gone and Bob has moved up to row 0, which the second pass
        // clicks.
        click(items.backItem);
    }
}

TEST_F(Toolbar, OffersNoInsertOfAnAbstractEntityAndNoDeleteOfAFetchedPropertysObjects)
{
    auto* sidebar = find<Plinth::ModelView>(window.window());
    const auto choose = [&](const Loom::IndexPath& entry) {
        clickAt(sidebar->viewport(), sidebar->visualRect(sidebar->modelIndex(entry)).center());
    };
    // Entry 1 is Book and entry 2, chosen further down, is the abstract Shelf.
    choose({0, 1});
    EXPECT_THAT(column(window, 0), ElementsAre("One", "Two"));
    // Column 2 is the fetched property. Seen from One it holds only Two.
    clickCell(table(window), 0, 2);
    clickCell(table(window), 0);
    EXPECT_THAT(column(window, 0), ElementsAre("Two"));
    // A row is selected, and still nothing may be deleted, inserted or filtered here.
    EXPECT_THAT(enabledItems(), IsEmpty());
    EXPECT_THAT(editorMenu(), ElementsAre("(Insert Object)", "(Delete Object)"));

    choose({0, 2});
    // Shelf can be searched, but no object can be made of an abstract entity.
    EXPECT_THAT(enabledItems(), ElementsAre("filter"));
    EXPECT_THAT(editorMenu(), ElementsAre("(Insert Object)", "(Delete Object)"));
}

TEST_F(Toolbar, ShortcutsActOnTheActiveWindowButNotOnTextThatIsBeingEdited)
{
    RodorizWC& other = openLibrary();
    // The window opened last is the active one, so the new author appears there.
    press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_THAT(column(other, 0), ElementsAre("Ann", "Bob", "New"));

    activate(window.window());
    doubleClickCell(table(window), 0, 0);
    press(Qt::Key_End);
    type(" Lee");
    // Inside the editor this deletes a word and not the row: "Ann Lee" becomes "Ann ", and typing
    // makes it "Ann Ray". Home and Delete then take the first letter, which leaves "nn Ray".
    press(Qt::Key_Backspace, Qt::ControlModifier);
    type("Ray");
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    press(Qt::Key_Return);
    EXPECT_THAT(column(window, 0), ElementsAre("nn Ray", "Bob"));

    // Return has ended the edit, so the same keys now delete the selected row.
    press(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_THAT(column(window, 0), ElementsAre("Bob"));
    clickCell(table(window), 0);
    press(Qt::Key_Delete);
    EXPECT_THAT(column(window, 0), IsEmpty());
}

TEST_F(Toolbar, FindGoesToTheSearchFieldWhereThereIsSomethingToSearch)
{
    clickCell(table(window), 0);
    press(Qt::Key_F, Qt::ControlModifier);
    // Typed without a click on the field, so the text arrives only if the shortcut moved the focus
    // there.
    type("Bo");
    press(Qt::Key_Return);
    EXPECT_THAT(column(window, 0), ElementsAre("Bob"));

    clickButton(window.window(), "Back");
    press(Qt::Key_F, Qt::ControlModifier);
    // Back has led to the picker, which has nothing to search, so the shortcut must not move the
    // focus to the field.
    EXPECT_FALSE(items.filterItem->hasFocus());
}

TEST(HistoryItem, GivesMostOfItsWidthToTheTitleHoweverNarrowTheToolbar)
{
    const TestStore store(R"(<entity name="BookmarkEntity"><attribute name="a" attributeType="String"/></entity>)");
    auto* item = new Rodoriz::HistoryToolbarItem;
    QWidget toolbar;
    // The stretched line edit competes for the 160 pixels and squeezes the history item.
    Loom::Row{item, Loom::stretched(new QLineEdit)}.attachTo(&toolbar);
    const TestWindow window(toolbar, {160, 40});
    OrvUIGraph::HistoryView& history = item->historyView();
    history.push(OrvUIGraph::ObjectGraphRequest::entity(
        std::make_shared<OrvUIObjectsCore::EntityRequest>(store.context(), store.entity("BookmarkEntity"))));
    turnEventLoop();

    EXPECT_EQ(history.width(), 100);
    EXPECT_TRUE(history.icon().isNull());
    // What the item needs besides its title. With at most 32 of its 100 pixels used this way, at
    // least 68 are left for the text.
    const int chrome = history.sizeHint().width() - history.fontMetrics().horizontalAdvance("BookmarkEntity");
    EXPECT_LE(chrome, 32);
}

} // namespace
} // namespace Testing
