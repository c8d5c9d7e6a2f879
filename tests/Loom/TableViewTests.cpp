/*
 * Works a table whose data source is the test fixture itself, so each test can change the items
 * and watch what the table asks for and reports. An item is a number that stays the same while its
 * row moves, which lets the tests tell whether selection and editor follow the item or merely the
 * row. Cell editors and buttons write to a log, selection changes and cell requests are counted,
 * and the tests compare these with the input they sent. After items change, the table must be told
 * through reloadData or updateRows.
 */
#include <Loom/TableView.h>
#include <support/base/Environment.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <QAbstractItemModelTester>
#include <QTest>

#include <gmock/gmock.h>

#include <numeric>
#include <random>

using Keel::IndexSet;
using Loom::ButtonCell;
using Loom::CellRegistration;
using Loom::ColumnConfiguration;
using Loom::dequeueConfiguredReusableCell;
using Loom::ReusableTableCellView;
using Loom::TableColumn;
using Loom::TableColumns;
using Loom::TableView;
using Loom::TableViewDataSource;
using Loom::TextCell;
using Loom::TextField;
using Testing::clickAt;
using Testing::clickCell;
using Testing::clickHeader;
using Testing::doubleClickCell;
using testing::ElementsAre;
using Testing::enterCellText;
using testing::IsEmpty;
using Testing::press;
using Testing::rightClickCell;
using Testing::TestWindow;
using Testing::type;

namespace {

/// Numbered items in the columns "a" and "c", which can be edited and sorted, and "button".
class TableViewTest : public testing::Test, public TableViewDataSource {
protected:
    TableViewTest()
    {
        for (const QString name : {"a", "button", "c"}) {
            auto column = std::make_shared<TableColumn>(name, name);
            // Without a sort descriptor the button column cannot be sorted, which the header test
            // relies on.
            if (name != "button")
                column->sortDescriptorPrototype = {name};
            table.addColumns({column});
        }
        table.setDataSource(this);
        table.setAllowsMultipleSelection(true);
        QObject::connect(&table, &TableView::selectedRowsChanged, [this] { ++selectionReports; });
        setItemCount(100);
    }

    // Numbers the items from 0, so item and row are equal until change() is called.
    void setItemCount(int count)
    {
        items.resize(count);
        std::iota(items.begin(), items.end(), 0);
        table.reloadData();
    }

    // Takes removed rows as positions in the old list and inserted rows as positions in the
    // finished one, as updateRows does. With {1, 2, 3} removed and {0} inserted, item 50 moves
    // from row 50 to 47 and then to 48.
    void change(const IndexSet& removed, const IndexSet& inserted)
    {
        const auto removedRows = removed.indexes();
        // Goes from the last row to the first, so that an erased item does not shift rows still to
        // be erased.
        for (auto row = removedRows.rbegin(); row != removedRows.rend(); ++row)
            items.erase(items.begin() + *row);
        // Ascending order puts each item at its final position. New items count down from -1 and
        // so never equal an original item or one another.
        for (const int row : inserted.indexes())
            items.insert(items.begin() + row, --lastInsertedItem);
        // Comes last, because the table reads the new items through the data source.
        table.updateRows(removed, inserted);
    }

    // Translates selected rows to items. A selected row beyond the end makes at() throw instead of
    // passing unnoticed.
    std::vector<int> selectedItems() const
    {
        std::vector<int> selected;
        for (const int row : table.selectedRowIndexes().indexes())
            selected.push_back(items.at(row));
        return selected;
    }

    int numberOfRows() const override { return std::ssize(items); }

    ReusableTableCellView* cell(int row, const TableColumn& column) override
    {
        ++cellRequests;
        // The two registrations have different types, so one is erased to give the conditional a
        // common type.
        return dequeueConfiguredReusableCell(column.title == "button" ? buttons.eraseToAnyCellRegistration() : texts,
                                             items.at(row), column);
    }

    std::vector<int> items;
    int lastInsertedItem = 0;
    int cellRequests = 0;
    int selectionReports = 0;
    QStringList log;

    CellRegistration<TextCell, int> texts{[this](int item, TextCell& cell, const TableColumn& column) {
        cell.text = column.title + QString::number(item);
        // Copies the text, because the cell may be reused for another row before the editor
        // reports. The log thus names the item as it was when the cell was configured.
        cell.editorProvider = [this, text = cell.text] {
            auto field = std::make_unique<TextField>();
            field->setStringValue(text);
            QObject::connect(field.get(), &TextField::editingEnded,
                             [this, text](const QVariant& value) { log << text + "=" + value.toString(); });
            return field;
        };
    }};
    CellRegistration<ButtonCell, int> buttons{[this](int item, ButtonCell& cell, const TableColumn&) {
        cell.title = "Open";
        cell.buttonAction = [this, item] { log << "open " + QString::number(item); };
    }};
    // Declared after the items and registrations, so the table is destroyed before the things its
    // cells use, and the window before the table.
    TableView table;
    TestWindow window{table, {600, 300}};
};

} // namespace

TEST_F(TableViewTest, AMillionRowsCostOnlyThoseOnScreen)
{
    setItemCount(1'000'000);
    clickCell(&table, 0);
    press(Qt::Key_End);
    // The end of a row range is exclusive, so it equals the row count when the last row is
    // visible.
    EXPECT_EQ(table.visibleRows().end, 1'000'000);
    press(Qt::Key_A, Qt::ControlModifier);
    // Qt's item views search through the rows for typed text, which would be costly here.
    type("z");
    table.grab();
    // Selecting everything must be stored as one range, not as a million rows.
    EXPECT_THAT(table.selectedRowIndexes().ranges(), ElementsAre(IndexSet::Range{0, 1'000'000}));
    // The count also includes the requests for the fixture's first 100 rows.
    EXPECT_LT(cellRequests, 1000);
}

TEST_F(TableViewTest, TheSelectionKeepsToItsItemsThroughScatteredChanges)
{
    const QAbstractItemModelTester tester(table.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A fixed seed repeats the same sequence of changes in every run.
    std::mt19937 random(7);
    const auto someRows = [&](int count, int oneIn) {
        IndexSet rows;
        for (int row = 0; row < count; ++row) {
            if (random() % oneIn == 0)
                rows.insert(row);
        }
        return rows;
    };

    for (int round = 0; round < 60; ++round) {
        // Odd rounds select about half the rows, even rounds about one in 40, so there are crowded
        // selections as well as sparse ones that may lose nothing.
        table.selectRows(someRows(numberOfRows(), round % 2 ? 2 : 40));
        std::vector<int> expected = selectedItems();
        const IndexSet removed = someRows(numberOfRows(), 5);
        // Reset after selectRows, which may report a change of its own.
        selectionReports = 0;
        // Inserted rows are drawn from the count left after removal, so no position lies past the
        // end. Of 100 rows about 20 go and 20 come, which keeps the list near its size over the
        // rounds.
        change(removed, someRows(numberOfRows() - removed.count(), 4));

        // Survivors keep their order, so erasing the lost items gives the exact selection. A loss
        // must be reported once, and a mere move of rows not at all.
        const bool hasLostItems =
            std::erase_if(expected, [this](int item) { return std::ranges::count(items, item) == 0; }) > 0;
        ASSERT_EQ(selectedItems(), expected);
        ASSERT_EQ(selectionReports, hasLostItems);
        ASSERT_EQ(table.selectionModel()->selectedRows().size(), std::ssize(expected));
    }
}

TEST_F(TableViewTest, TheEditorAndTheRowsOnScreenKeepToTheirItems)
{
    doubleClickCell(&table, 50);
    type("x");
    const QRect place = table.cellEditor()->geometry();
    // Three rows go and one comes above the edited item, which moves from row 50 to 48. The table
    // has to scroll along so that the editor stays in place on screen.
    change({1, 2, 3}, {0});
    // Reloading the very row being edited must not close its editor.
    table.reloadRow(48);
    EXPECT_EQ(table.cellEditor()->geometry(), place);
    EXPECT_EQ(table.location(place.center()), (TableView::Location{48, 0}));
    press(Qt::Key_Return);

    press(Qt::Key_F2);
    type("lost");
    // Removes the item under the open editor. Its text is dropped without a log entry and the
    // focus returns to the table.
    change({48}, {});
    EXPECT_FALSE(table.cellEditor());
    EXPECT_TRUE(table.hasFocus());
    EXPECT_THAT(log, ElementsAre("a50=x"));
}

TEST_F(TableViewTest, ClicksSelectThenEditAndButtonsActAtOnce)
{
    clickCell(&table, 1);
    rightClickCell(&table, 1);
    clickCell(&table, 3, 0, Qt::ControlModifier);
    EXPECT_FALSE(table.cellEditor());
    EXPECT_THAT(selectedItems(), ElementsAre(1, 3));

    // The three columns are 100 wide each, so x 500 is in row 2 but beside its cells.
    clickAt(table.viewport(), {500, table.cellRect({2, 0}).center().y()});
    clickCell(&table, 2);
    type("x");
    // Commits "x" and passes over the button column to edit "c". Down then commits "y" and moves
    // to row 3, and Left reaches its button, which Space presses.
    press(Qt::Key_Tab);
    type("y");
    press(Qt::Key_Down);
    press(Qt::Key_Left);
    press(Qt::Key_Space);
    // Row 5 was not selected before, yet its button acts on the first click.
    clickCell(&table, 5, 1);
    enterCellText(&table, 6, 2, "z");
    EXPECT_THAT(log, ElementsAre("a2=x", "c2=y", "open 3", "open 5", "c6=z"));
}

TEST_F(TableViewTest, KeysThatGoToARowSelectItAndTypingEditsTheSelectedCell)
{
    clickCell(&table, 3);
    // In Qt's own views, Control with such a key moves the current row without selecting it. Here
    // the row must be selected too.
    const std::pair<Qt::Key, int> moves[] = {{Qt::Key_End, 99}, {Qt::Key_Home, 0}, {Qt::Key_Down, 1}};
    for (const auto& [key, item] : moves) {
        press(key, Qt::ControlModifier);
        EXPECT_THAT(selectedItems(), ElementsAre(item)) << key;
        EXPECT_EQ(table.currentIndex().row(), item);
    }

    // The first key opens the editor and must also be its first character, hence "q2" in the log.
    type("q2");
    ASSERT_TRUE(table.cellEditor());
    press(Qt::Key_Return);
    press(Qt::Key_Right);
    // The current cell is a button, which has no editor to open.
    type("x");
    EXPECT_FALSE(table.cellEditor());
    press(Qt::Key_Right);
    // Column "c" can be edited, but a shortcut is not typed text and must not open the editor.
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(table.cellEditor());
    EXPECT_THAT(log, ElementsAre("a1=q2"));
}

TEST_F(TableViewTest, AListCanInsistOnASelection)
{
    table.setAllowsMultipleSelection(false);
    // Selects row 0 at once, since nothing was selected. This is the first of the four reports.
    table.setAllowsEmptySelection(false);
    EXPECT_THAT(selectedItems(), ElementsAre(0));
    clickCell(&table, 4);
    // A Control click would normally deselect the row. Here it does nothing and is not reported.
    clickCell(&table, 4, 0, Qt::ControlModifier);
    // The item that moves into the removed row takes over the selection.
    change({4}, {});
    EXPECT_THAT(selectedItems(), ElementsAre(5));
    setItemCount(0);
    EXPECT_EQ(table.safeSelectedRow(), std::nullopt);
    EXPECT_EQ(selectionReports, 4);
}

TEST_F(TableViewTest, HeaderClicksSortWhereAColumnCanBeSorted)
{
    QObject::connect(&table, &TableView::sortDescriptorsChanged, [this](const auto& descriptors) {
        log << descriptors.at(0).key + (descriptors.at(0).ascending ? "+" : "-");
    });
    // Two clicks on "a" sort up and then down. The last click hits the button column, which gives
    // no report and leaves the sort indicator on column 2.
    for (const int column : {0, 0, 2, 1})
        clickHeader(&table, column);
    EXPECT_THAT(log, ElementsAre("a+", "a-", "c+"));
    EXPECT_EQ(table.horizontalHeader()->sortIndicatorSection(), 2);
    EXPECT_THAT(selectedItems(), IsEmpty());
}

TEST_F(TableViewTest, ReportsTheUsersColumnChangesOnceAndAHiddenColumnKeepsItsWidth)
{
    std::vector<ColumnConfiguration> reports;
    QObject::connect(&table, &TableView::columnConfigurationChanged,
                     [&](const auto& configuration) { reports.push_back(configuration); });
    QWidget* header = table.horizontalHeader()->viewport();
    // Grabs the edge of the first column, which is 100 wide, and drags it by 50 to a width of 150.
    // Several mouse moves still make one report.
    QTest::mousePress(header, Qt::LeftButton, {}, {99, 10});
    for (const int x : {120, 149})
        QTest::mouseMove(header, {x, 10});
    QTest::mouseRelease(header, Qt::LeftButton, {}, {149, 10});
    // A change made by code gives no report. The move of the section below does, and its report
    // includes the hidden column.
    table.setTableColumnHidden(*table.tableColumns()[0], true);
    table.horizontalHeader()->moveSection(2, 0);

    const ColumnConfiguration moved{{{"c", 100}, {"a", 150, true}, {"button", 100}}};
    EXPECT_THAT(reports, ElementsAre(ColumnConfiguration{{{"a", 150}, {"button", 100}, {"c", 100}}}, moved));
    // Locations count columns in the order shown, so column 0 is now "c".
    EXPECT_EQ(table.cellText({1, 0}), "c1");

    // Holds on to the columns while the table has none. Added again, they bring back their order,
    // widths and hidden state.
    const TableColumns columns = table.tableColumns();
    table.removeAllColumns();
    table.addColumns(columns);
    EXPECT_EQ(table.columnConfiguration(), moved);
    table.setTableColumnHidden(*columns[1], false);
    EXPECT_EQ(table.cellRect({0, 1}).width(), 150);
    EXPECT_EQ(reports.size(), 2);
}
