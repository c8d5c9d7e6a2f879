#include "Shell.h"

#include <OrvUIGraph/ObjectGraphRequest.h>

#include <QMenuBar>
#include <QSplitter>

namespace Testing {
namespace {

using testing::ElementsAre;

class Toolbar : public Shell {
protected:
    QStringList enabledItems() const
    {
        QStringList identifiers;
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
        QMenu* menu = window.window()->menuBar()->actions().first()->menu();
        menu->popup({});
        QStringList titles;
        for (const QAction* item : menu->actions())
            titles << (item->isEnabled() ? item->text() : '(' + item->text() + ')');
        menu->close();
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
    EXPECT_THAT(enabledItems(), ElementsAre("InsertItem", "filter"));
}

TEST_F(Toolbar, FollowsTheNavigatorThroughRelationshipsAndBackByTheHistory)
{
    clickCell(table(window), 0, 1);
    choose("Insert Object", "Create and Assign Object");
    clickCell(table(window), 0);
    choose("Delete Object", "Unassign Objects");
    clickCell(table(window), 1);
    choose("Delete Object", "Delete Objects");
    EXPECT_THAT(column(window, 0), ElementsAre("Two"));

    clickCell(table(window), 0, 1);
    EXPECT_THAT(enabledItems(), ElementsAre("RemoveItem"));
    click(&items.historyItem->historyView());
    EXPECT_THAT(menuTitles(), ElementsAre("Author", "books", "author"));
    chooseMenuItem("Author");
    EXPECT_THAT(column(window, 0), ElementsAre("Ann", "Bob"));

    app->saveContext(window);
    EXPECT_EQ(library.sql("SELECT 1 FROM ZBOOK WHERE ZTITLE = 'One' AND ZAUTHOR IS NULL").size(), 1u);
    EXPECT_EQ(library.sql("SELECT 1 FROM ZBOOK").size(), 2u);
}

TEST_F(Toolbar, TheDeleteButtonWithoutAModeDeletesTheSelection)
{
    clickCell(table(window), 0, 1); // Leaves the button with a to-many page's menu.
    click(items.backItem);
    const ContextRef context = window.rodorizVC().editing()->stack->context();
    window.rodorizVC().navigator().push(
        OrvUIGraph::ObjectGraphRequest::fetch(std::make_shared<OrvUIObjectsCore::FetchRequestTemplateRequest>(
            "All", context, NSFetchRequest{.entity = context->managedObjectModel()->entityNamed("Author")})));
    EXPECT_THAT(enabledItems(), ElementsAre("filter"));

    clickCell(table(window), 1);
    click(items.deleteItem);
    app->saveContext(window);
    EXPECT_THAT(storedNames(), ElementsAre("Ann"));
}

TEST_F(Toolbar, EachPageKeepsItsOwnSearchText)
{
    enterText(items.filterItem, "An");
    EXPECT_THAT(column(window, 0), ElementsAre("Ann"));

    clickCell(table(window), 0, 1);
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
    turnEventLoop();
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
    clickCell(table(window), 1, 0, Qt::ShiftModifier);
    EXPECT_THAT(editorMenu(), ElementsAre("Insert Object", "Delete 2 Objects"));

    clickCell(table(window), 0, 1);
    clickCell(table(window), 0, 1);
    EXPECT_THAT(editorMenu(), ElementsAre("(Insert Object)", "Delete Object"));

    for (int page = 0; page < 3; ++page)
        click(items.backItem);
    EXPECT_THAT(editorMenu(), ElementsAre("(Insert Object)", "(Delete Object)"));
}

TEST_F(Toolbar, ShortcutsActOnTheActiveWindowButNotOnTextThatIsBeingEdited)
{
    RodorizWC& other = openLibrary();
    press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_THAT(column(other, 0), ElementsAre("Ann", "Bob", "New"));

    activate(window.window());
    doubleClickCell(table(window), 0, 0);
    press(Qt::Key_End);
    type(" Lee");
    press(Qt::Key_Backspace, Qt::ControlModifier);
    type("Ray");
    press(Qt::Key_Return);
    EXPECT_THAT(column(window, 0), ElementsAre("Ann Ray", "Bob"));

    press(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_THAT(column(window, 0), ElementsAre("Bob"));
}

} // namespace
} // namespace Testing
