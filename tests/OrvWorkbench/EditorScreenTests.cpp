/*
 * Drives the editor with simulated clicks, keys and typed text on a sample store, then reads back
 * what the sidebar, the table and the inspector show. The fixture wraps the store's container in a
 * stack, hands it to the editor and turns the event loop once before a test begins. Its helpers
 * look up rows and columns by title, since positions shift as books come and go. Where a test
 * changes the store directly, it turns the event loop before it reads the widgets. The last test
 * has a model and a row count of its own and so does without the fixture.
 */
#include <OrvUIControls/RelationshipButton.h>
#include <OrvUIInspector/ViolationsOutlineView.h>
#include <OrvWorkbench/EditorVC.h>
#include <support/base/Environment.h>
#include <support/base/SampleStore.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <QDir>

#include <gmock/gmock.h>

using OrvUIInspector::Inspector;
using Testing::click;
using Testing::clickAt;
using Testing::clickCell;
using testing::Contains;
using testing::ElementsAre;
using Testing::enterCellText;
using Testing::enterText;
using Testing::find;
using Testing::findByText;
using testing::IsSupersetOf;
using Testing::press;
using Testing::SampleStore;
using Testing::shownTexts;
using Testing::TestStore;
using Testing::TestWindow;
using Testing::textOf;
using Testing::turnEventLoop;

namespace {

// Walks the tree depth first and reads column 0. Each level puts two blanks before the lines its
// children return, so the indent grows with the depth: "Author" under "Person" under "Entities"
// comes out with four.
QStringList rowTexts(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // simplified() folds line breaks into blanks, so a cell of several lines still gives one
        // entry.
        texts.append(index.data().toString().simplified());
        for (const QString& text : rowTexts(model, index))
            texts.append("  " + text);
    }
    return texts;
}

// Counts this process's open descriptors by the targets of their links in /proc. The match is by
// prefix, so a file whose name merely begins with the path counts as well.
int openDescriptorsOf(const QString& path)
{
    // QDir::System also lists links whose target no longer exists, so a file that was deleted
    // while open is still found.
    const auto descriptors = QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System);
    return std::ranges::count_if(descriptors, [&](const auto& link) { return link.symLinkTarget().startsWith(path); });
}

class EditorScreen : public testing::Test {
protected:
    // The members below are complete before this body runs, so the window already holds the editor
    // when the configuration arrives.
    EditorScreen()
    {
        open();
        turnEventLoop();
    }

    void open()
    {
        // The fixture keeps no reference to the new stack, which lets a test find out whether the
        // editor lets go of it.
        editor.setConfiguration({{"test", std::make_shared<OrvKit::CoreDataStack>(store->container()), true}});
    }

    // These look the widgets up on every call, so a test gets the ones shown now and not those of
    // an earlier page.
    Plinth::ModelView* sidebar() { return find<Plinth::ModelView>(editor.view()); }
    Loom::TableView* table() { return find<Loom::TableView>(editor.contentController().view()); }
    QWidget* inspector() { return editor.inspectorVC().view(); }

    // The path is section, then row: {0, 4} is the fifth entity, "Person", and {1, 1} the second
    // fetch request, "LongBooks".
    void choose(const Loom::IndexPath& entry)
    {
        // visualRect() is in the viewport's coordinates, so the click has to go to the viewport
        // and not to the view around it.
        clickAt(sidebar()->viewport(), sidebar()->visualRect(sidebar()->modelIndex(entry)).center());
    }

    int column(const QString& title)
    {
        // Held in a local, so that both iterators below belong to the same list. A title that
        // isn't there gives the number of columns, which is no valid column.
        const auto columns = table()->tableColumns();
        return std::ranges::find(columns, title, &Loom::TableColumn::title) - columns.begin();
    }

    // Compares the title cells from the top. Without a match the result is the number of rows,
    // which is no valid row. An edit can move or remove rows, so a row found earlier may have to
    // be looked up again.
    int rowOfBook(const QString& title)
    {
        int row = 0;
        while (row < table()->numberOfRows() && table()->cellText({row, column("title")}) != title)
            ++row;
        return row;
    }

    /// At the row's left edge, where no cell has text.
    QRgb colorOfRow(int row)
    {
        // The grab below holds just what the viewport shows, so the row must be scrolled into view
        // before its rectangle is taken.
        table()->scrollTo(table()->model()->index(row, 0));
        const QPoint point(Loom::TableRow::inset + 2, table()->cellRect({row, 0}).center().y());
        return table()->viewport()->grab().toImage().pixel(point);
    }

    // A pointer, so that a test can drop the store while the editor lives on. The window refers to
    // the editor and therefore comes after it, which also makes it go first.
    std::unique_ptr<SampleStore> store = std::make_unique<SampleStore>();
    OrvWorkbench::EditorVC editor;
    TestWindow window{editor, {1400, 900}};
};

} // namespace

TEST_F(EditorScreen, TheSidebarListsTheModelAndChoosesTheRootPage)
{
    EXPECT_THAT(rowTexts(*sidebar()->model()),
                ElementsAre("Entities", "  Book", "  Card", "  Chapter", "  Genre", "  Person", "    Author",
                            "    Member", "  Publisher", "Fetch Requests", "  AvailableBooks", "  LongBooks"));
    // Nothing has been clicked yet: the first entity is chosen when the configuration is set.
    EXPECT_EQ(editor.currentGraphState().entity(), store->entity("Book"));
    EXPECT_EQ(table()->numberOfRows(), 5);

    editor.switchToInspector(Inspector::Entity);
    choose({0, 4});
    EXPECT_THAT(shownTexts(inspector()), ElementsAre("Name", "Person", "Parent Entity", "none", "Is Abstract", "Yes",
                                                     "Sub-Entities", "Author", "Member"));
    // The key moves from "Person" to the row below it, its sub-entity "Author", so the nested rows
    // can be reached from the keyboard.
    press(Qt::Key_Down);
    EXPECT_EQ(editor.currentGraphState().entity(), store->entity("Author"));

    choose({1, 1});
    EXPECT_EQ(table()->numberOfRows(), 2);
    EXPECT_THAT(shownTexts(inspector()), Contains("Book"));

    // With no entry chosen, the content and the inspector must both fall back to their placeholder
    // rather than keep the last entity.
    sidebar()->selectItem(std::nullopt);
    EXPECT_THAT(shownTexts(editor.contentController().view()), ElementsAre("No Entity Selected"));
    EXPECT_THAT(shownTexts(inspector()), ElementsAre("No Entity Selected"));
}

TEST_F(EditorScreen, TableAndInspectorShowEachOthersEdits)
{
    const int row = rowOfBook("Field Notes");
    enterCellText(table(), row, column("title"), "From the table");
    // Finding the field by the new text already proves that the edit reached the inspector; the
    // assertion guards the use of the pointer below.
    auto* field = findByText<Loom::TextField>(inspector(), "From the table");
    ASSERT_TRUE(field);

    enterText(field, "From the inspector");
    EXPECT_EQ(table()->cellText({row, column("title")}), "From the inspector");

    // Works on the selection, which is still the edited book: five rows become four, and the
    // inspector is left without an object.
    editor.deleteObjects();
    turnEventLoop();
    EXPECT_EQ(table()->numberOfRows(), 4);
    EXPECT_THAT(shownTexts(inspector()), ElementsAre("No Object Selected"));
}

TEST_F(EditorScreen, CountsPushPagesFromTheTableAndFromTheInspector)
{
    const int row = rowOfBook("The Salt Road");
    // Both columns show a count, and a click on it pushes a page with as many rows: 3 chapters,
    // then 2 books.
    for (const auto& [property, rows] : {std::pair{"chapters", 3}, {"bySameAuthor", 2}}) {
        clickCell(table(), row, column(property));
        EXPECT_TRUE(editor.canGoBack());
        EXPECT_EQ(table()->numberOfRows(), rows) << property;
        // Without going back, the next round would look for its column in the pushed table.
        editor.back();
    }

    // This time the way leads through the inspector, where the button of a to-one relationship
    // reads "1 object".
    clickCell(table(), row, column("pages"));
    click(findByText<OrvUIControls::RelationshipButton>(inspector(), "1 object"));
    const auto state = editor.currentGraphState();
    // An assertion, because the next line dereferences the same result.
    ASSERT_TRUE(state.getIf<OrvUIGraph::GraphState::ToOne>());
    EXPECT_EQ(state.getIf<OrvUIGraph::GraphState::ToOne>()->relatedObject, store->person("Mara Ellison"));
}

TEST_F(EditorScreen, ClickingTheChosenEntryAgainLeadsBackToItsPage)
{
    clickCell(table(), rowOfBook("The Salt Road"), column("chapters"));
    ASSERT_TRUE(editor.canGoBack());
    // "Book" is still the chosen entry while its chapters are shown, so this click changes no
    // selection and must pop the page all the same.
    choose({0, 0});
    EXPECT_FALSE(editor.canGoBack());
    EXPECT_EQ(editor.currentGraphState().entity(), store->entity("Book"));
    EXPECT_EQ(table()->numberOfRows(), 5);
}

TEST_F(EditorScreen, ADuplicateIsListedUntilItIsMendedOrTheProjectIsLeft)
{
    editor.switchToInspector(Inspector::UniquenessViolatons);
    const QString taken = table()->cellText({rowOfBook("The Salt Road"), column("isbn")});
    const int row = rowOfBook("Field Notes");

    // Typing a value that another book has is accepted; the conflict shows up in the inspector and
    // doesn't undo the edit.
    enterCellText(table(), row, column("isbn"), taken);
    auto* outline = find<OrvUIInspector::ViolationsOutlineView>(inspector());
    ASSERT_TRUE(outline);
    const auto startsWith = [](const char* start) {
        return testing::Truly([start](const QString& text) { return text.startsWith(start); });
    };
    // Three levels: the edited object, the constraint it breaks and the object that has the same
    // value. The first two rows carry further text, so just their beginnings are compared.
    EXPECT_THAT(rowTexts(*outline->model()), ElementsAre(startsWith("Book/p5"), startsWith("  [isbn]"), "    Book/p1"));
    EXPECT_THAT(shownTexts(inspector()), Contains("1 Constraint Violation"));

    enterCellText(table(), row, column("isbn"), "unique");
    EXPECT_THAT(shownTexts(inspector()), ElementsAre("No Uniqueness Violations"));

    // The duplicate is made again and left in place, so the list can become empty only because the
    // project goes away.
    enterCellText(table(), row, column("isbn"), taken);
    editor.setConfiguration(std::nullopt);
    EXPECT_THAT(shownTexts(inspector()), ElementsAre("No Uniqueness Violations"));
}

TEST_F(EditorScreen, AViolationStaysExpandedWithItsObject)
{
    editor.switchToInspector(Inspector::UniquenessViolatons);
    const QString taken = table()->cellText({rowOfBook("The Salt Road"), column("isbn")});
    const auto giveTakenIsbn = [&](const QString& title) {
        enterCellText(table(), rowOfBook(title), column("isbn"), taken);
    };
    giveTakenIsbn("Glass & Ember");
    giveTakenIsbn("Field Notes");
    auto* outline = find<OrvUIInspector::ViolationsOutlineView>(inspector());
    ASSERT_TRUE(outline);
    // Gives the first line of each top row, with " open" added when it is expanded, so that order
    // and state are compared in one go.
    const auto expandedRows = [&] {
        QStringList rows;
        for (int row = 0; row < outline->model()->rowCount({}); ++row) {
            const QModelIndex index = outline->modelIndex({row});
            rows.append(index.data().toString().section('\n', 0, 0) + (outline->isExpanded(index) ? " open" : ""));
        }
        return rows;
    };
    // The book that had the value first, Book/p1, is unchanged and gets no row at the top.
    ASSERT_THAT(expandedRows(), ElementsAre("Book/p4", "Book/p5"));

    clickAt(outline->viewport(), outline->visualRect(outline->modelIndex({0})).center());
    press(Qt::Key_Right);
    EXPECT_THAT(expandedRows(), ElementsAre("Book/p4 open", "Book/p5"));
    // Mending p4 removes row 0 and p5 moves up into its place. It must not take over the open
    // state, which belongs to the object and not to the position.
    enterCellText(table(), rowOfBook("Glass & Ember"), column("isbn"), "mended");
    EXPECT_THAT(expandedRows(), ElementsAre("Book/p5"));

    // The other direction: p5 is opened at row 0, then p2 comes in above it, and p5 must still be
    // open at row 1.
    outline->expandItem({0});
    giveTakenIsbn("Winter Orchard");
    EXPECT_THAT(expandedRows(), ElementsAre("Book/p2", "Book/p5 open"));
}

TEST_F(EditorScreen, ASaveTurnsColouredRowsPlain)
{
    const int edited = rowOfBook("Field Notes");
    const QRgb plain = colorOfRow(edited);
    store->book("Field Notes")->setValue(12, "pages");
    store->insert("Book", {{"title", "New"}, {"isbn", "new"}});
    turnEventLoop();
    const int inserted = rowOfBook("New");
    // A set drops equal colours, so a size of 3 means that plain, edited and inserted rows all
    // look different.
    EXPECT_EQ((std::set{plain, colorOfRow(edited), colorOfRow(inserted)}).size(), 3U);

    store->save();
    turnEventLoop();
    // Unchanged rows need not share one colour, so a saved row may match either of two other rows
    // or the earlier plain one. The remainder keeps the index among the first five: from row 4 it
    // gives rows 0 and 1.
    const std::set unchanged{colorOfRow((edited + 1) % 5), colorOfRow((edited + 2) % 5), plain};
    EXPECT_THAT(unchanged, IsSupersetOf(std::set{colorOfRow(edited), colorOfRow(inserted)}));
}

TEST_F(EditorScreen, ConfiguringWithNothingFreesTheStackAndClosesTheFile)
{
    // A pushed page and an unsaved edit give the editor more to hold on to than a freshly opened
    // project would.
    clickCell(table(), rowOfBook("The Salt Road"), column("chapters"));
    enterCellText(table(), 0, column("title"), "Unsaved");
    const std::weak_ptr context = store->context();
    // The links in /proc name resolved paths, so the path has to be resolved too, and while the
    // store is still there to be asked.
    const QString path = QFileInfo(store->storePath()).canonicalFilePath();
    store.reset();
    // With the store gone, the editor's own stack is what keeps the context alive.
    EXPECT_FALSE(context.expired());

    editor.setConfiguration(std::nullopt);
    turnEventLoop();
    EXPECT_TRUE(context.expired());
    EXPECT_THAT(shownTexts(editor.view()),
                testing::UnorderedElementsAre("not configured", "No Entity Selected", "No Object Selected"));
    EXPECT_EQ(openDescriptorsOf(path), 0);
    // Switching the inspector must also work when there is no stack behind it.
    editor.switchToInspector(Inspector::Entity);
    EXPECT_THAT(shownTexts(inspector()), ElementsAre("No Entity Selected"));
}

TEST(EditorScreenWithManyRows, AValueTypedForEverySelectedRowShowsInTheTableAndTheInspector)
{
    TestStore store(R"(<entity name="Item">
        <attribute name="name" optional="YES" attributeType="String"/>
        <attribute name="size" optional="YES" attributeType="Integer 32"/>
    </entity>)");
    constexpr int count = 400;
    // Every row has the same size, so the inspector can show a single "7" for the whole selection.
    for (int index = 0; index < count; ++index)
        store.insert("Item", {{"name", QString("item %1").arg(index)}, {"size", 7}});
    // Saved before the edit, so that the updated objects counted below come from the typed value
    // alone.
    store.save();
    OrvWorkbench::EditorVC editor;
    TestWindow window{editor, {1400, 900}};
    editor.setConfiguration({{"test", std::make_shared<OrvKit::CoreDataStack>(store.container()), true}});
    turnEventLoop();
    auto* table = find<Loom::TableView>(editor.contentController().view());
    const auto columns = table->tableColumns();
    const int size = int(std::ranges::find(columns, "size", &Loom::TableColumn::title) - columns.begin());
    table->setFocus();
    press(Qt::Key_A, Qt::ControlModifier);
    turnEventLoop();
    ASSERT_EQ(table->selectedRowIndexes().count(), count);

    enterText(findByText<Loom::TextField>(editor.inspectorVC().view(), "7"), "9");
    turnEventLoop();
    // Set by their IDs, and followed without making an object of each.
    EXPECT_EQ(store.context()->updatedObjects().size(), count);
    EXPECT_LE(int(store.context()->updatedObjects().madeObjects().size()), 100);
    EXPECT_EQ(textOf(findByText<Loom::TextField>(editor.inspectorVC().view(), "9")), "9");
    for (const int row : {0, 1, count - 1})
        EXPECT_EQ(table->cellText({row, size}), "9") << row;
}
