// What the restless user does in whichever window is in front.

#include "Hands.h"
#include "RestlessUser.h"

#include <Loom/OutlineView.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Windows.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace Testing {

namespace {

/// Something of every type, and much that is of none.
const QStringList texts{"",
                        " ",
                        "0",
                        "1",
                        "3",
                        "42",
                        "600",
                        "-7",
                        "2.5",
                        "0.1",
                        "-",
                        "1e400",
                        "nan",
                        "32768",
                        "9223372036854775808",
                        "YES",
                        "a",
                        "Mara",
                        "x@y",
                        "ás 😀",
                        "'\"; --",
                        "%@ %1 $X",
                        "978-0-00-000001-9",
                        "1/2/03",
                        "https://example.org/a b",
                        "E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                        QString(61, 'w')};

const std::vector<QKeyCombination> keys{
    Qt::Key_Return,       Qt::Key_Escape,      Qt::Key_Tab,    Qt::SHIFT | Qt::Key_Backtab,
    Qt::Key_Space,        Qt::Key_F2,          Qt::Key_Up,     Qt::Key_Down,
    Qt::Key_Left,         Qt::Key_Right,       Qt::Key_Home,   Qt::Key_End,
    Qt::Key_PageDown,     Qt::Key_Backspace,   Qt::Key_Delete, Qt::SHIFT | Qt::Key_Down,
    Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_Z};

// A widget passes if it is of at least one of the kinds, so with QWidget as the only kind each
// enabled one does. The list may be empty, and callers must be ready for a null pick from it.
template <typename... Kinds>
std::vector<QWidget*> enabledWidgets()
{
    std::vector<QWidget*> widgets = shownWidgets(Hands::frontWindow());
    std::erase_if(widgets, [](QWidget* each) { return !each->isEnabled() || !(dynamic_cast<Kinds*>(each) || ...); });
    return widgets;
}

// Null if the front window has no table, as many dialogs do not, so callers test it first.
Loom::TableView* frontTable()
{
    return find<Loom::TableView>(Hands::frontWindow());
}

// anyCellIn hands in column titles, so these names must match the titles exactly. A relationship
// missing here would be clicked and edited by selectRow and editCell as if it were an attribute,
// and followRelationship would pass it over.
bool isRelationshipName(const QString& name)
{
    static const QStringList names{"friends",  "books",        "card",     "favourite", "readingList",
                                   "wishlist", "author",       "chapters", "genres",    "publisher",
                                   "readers",  "bySameAuthor", "book",     "holder"};
    return names.contains(name);
}

} // namespace

// Scrolls a random cell into view and gives a point in it, in the coordinates of the table's
// viewport. Without a filter every column is a candidate.
QPoint RestlessUser::anyCellIn(Loom::TableView& table, const std::function<bool(const QString&)>& isWanted)
{
    std::vector<int> columns;
    const Loom::TableColumns all = table.tableColumns();
    for (int index = 0; index < std::ssize(all); ++index) {
        if (!isWanted || isWanted(all[index]->title))
            columns.push_back(index);
    }
    // With no row or no fitting column the point may be anywhere in the viewport, so empty tables
    // get clicked too.
    if (columns.empty() || table.numberOfRows() == 0)
        return anyPointIn(table.viewport());

    // Braces are evaluated from left to right, so the row is drawn before the column, and the
    // random numbers are used up in a fixed order.
    const Loom::TableView::Location cell{below(table.numberOfRows()), anyOf(columns)};
    // The column counts places as shown, while the model counts logical sections. If section 2 has
    // been dragged to the front, place 0 must become 2 here, or the wrong cell would be scrolled
    // to.
    table.scrollTo(table.model()->index(cell.row, table.horizontalHeader()->logicalIndex(cell.column)));
    // Taken after the scroll, which moves the cell.
    const QRect rect = table.cellRect(cell);
    // The point lies near the left end, at half height: in a cell that starts at x = 100 it is at
    // x = 122.
    return {rect.left() + 22, rect.center().y()};
}

void RestlessUser::selectInOutline()
{
    const auto outlines = findAll<Loom::OutlineView>(Hands::frontWindow());
    Loom::OutlineView* outline = anyOf(outlines);
    if (!outline)
        return;
    std::vector<QModelIndex> rows;
    // indexBelow follows the rows as laid out, so the children of a collapsed row are not
    // candidates.
    for (QModelIndex row = outline->model()->index(0, 0); row.isValid(); row = outline->indexBelow(row))
        rows.push_back(row);
    const QModelIndex row = anyOf(rows);
    outline->scrollTo(row);
    Hands::click(outline->viewport(), outline->visualRect(row).center());
}

void RestlessUser::selectRow()
{
    // No modifier is listed twice so that plain clicks come up more often than those with Shift or
    // Control.
    const auto modifier = anyOf(std::vector{Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier});
    if (auto* table = frontTable())
        Hands::click(table->viewport(), anyCellIn(*table, std::not_fn(isRelationshipName)), Qt::LeftButton, modifier);
}

void RestlessUser::editCell()
{
    // The double click may take the table away, for example by closing its window, so the pointer
    // is checked again before the editor is asked for.
    const QPointer table = frontTable();
    if (table)
        Hands::doubleClick(table->viewport(), anyCellIn(*table, std::not_fn(isRelationshipName)));
    // Without an open editor the text would go to whatever else has the focus.
    if (table && table->cellEditor())
        typeText();
}

void RestlessUser::followRelationship()
{
    // Where no relationship column is shown, anyCellIn falls back to any point in the viewport,
    // and this becomes an ordinary click.
    if (auto* table = frontTable())
        Hands::click(table->viewport(), anyCellIn(*table, isRelationshipName));
}

void RestlessUser::openUtilities()
{
    auto* table = frontTable();
    // A table gets three of four right clicks in its cells. The fourth, and all of them in a
    // window without a table, go to a header, a field or a button.
    if (table && !oneIn(4))
        Hands::click(table->viewport(), anyCellIn(*table), Qt::RightButton);
    else if (QWidget* widget = anyOf(enabledWidgets<QHeaderView, QLineEdit, QAbstractButton>()))
        Hands::click(widget, anyPointIn(widget), Qt::RightButton);
}

void RestlessUser::sort()
{
    // Just the x of the cell is used, as the header stands above the viewport and has a height of
    // its own. anyCellIn has by then scrolled the column into view.
    if (auto* table = frontTable())
        Hands::click(table->horizontalHeader(), {anyCellIn(*table).x(), table->horizontalHeader()->height() / 2});
}

void RestlessUser::dragInTable()
{
    if (auto* table = frontTable()) {
        QWidget* part = oneIn(2) ? table->viewport() : table->horizontalHeader();
        // Drawn in a statement of its own, since two draws among the arguments of one call could
        // happen in either order.
        const QPoint from = anyPointIn(part);
        Hands::drag(part, from, anyPointIn(part));
    }
}

void RestlessUser::clickControl()
{
    // A window without such a control yields null, which click ignores.
    Hands::click(anyOf(enabledWidgets<QAbstractButton, QComboBox, QAbstractSpinBox>()));
}

void RestlessUser::editField()
{
    // Watched by a QPointer, because the click can set off something that deletes the field.
    const QPointer field = anyOf(enabledWidgets<QLineEdit, QPlainTextEdit>());
    Hands::click(field);
    // Keys go to the front window and not to this field, so without the focus the text would land
    // elsewhere.
    if (field && field->hasFocus())
        typeText();
}

void RestlessUser::clickAnywhere()
{
    if (QWidget* widget = anyOf(enabledWidgets<QWidget>()))
        Hands::click(widget, anyPointIn(widget));
}

void RestlessUser::pressKey()
{
    Hands::press(anyOf(keys));
}

/// Every other edit is left open, for the next action to run into.
void RestlessUser::typeText()
{
    // Three of four edits replace what is there; the others type into it, which gives mixtures
    // that the list of texts does not hold.
    if (!oneIn(4)) {
        Hands::press(Qt::CTRL | Qt::Key_A);
        Hands::press(Qt::Key_Backspace);
    }
    Hands::type(anyOf(texts));
    // Return is listed twice, so of the edits that are ended at all, more are confirmed than left
    // by Tab or cancelled by Escape.
    if (oneIn(2))
        Hands::press(anyOf(std::vector{Qt::Key_Return, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape}));
}

void RestlessUser::chooseMenuItem()
{
    // Needs an open menu, since the pointer is used unchecked; possibleActions offers this action
    // under that condition.
    QMenu* menu = openMenu();
    QList<QAction*> items = menu->actions();
    // Visiting an address would start a browser.
    items.removeIf([](QAction* item) { return item->isSeparator() || item->text().startsWith("Visit"); });
    QAction* item = anyOf(items);
    // With nothing to choose, or a disabled item drawn, the menu is closed instead of being left
    // open.
    if (!item || !item->isEnabled())
        return dismiss();
    menu->setActiveAction(item);
    Hands::click(menu, menu->actionGeometry(item).center());
}

void RestlessUser::answerAlert()
{
    // Any enabled button will do, so alerts are both accepted and cancelled over a run.
    Hands::click(anyOf(enabledWidgets<QAbstractButton>()));
}

void RestlessUser::answerFileDialog()
{
    if (oneIn(3))
        return cancelFileDialog();
    // The larger is kept outside the store.
    const QByteArray contents(anyOf(std::vector{0, 100, 1'200'000}), static_cast<char>(below(256)));
    // The file is written before the dialog hears of it. It holds 0, 100 or 1,200,000 bytes, all
    // of one random value, so it is seldom a valid file of any format.
    chooseFile(_store.folder().write("Chosen.data", contents).toLocalFile());
}

void RestlessUser::confirm()
{
    // Return is the way out for a window that has no button with this text, and there it may well
    // do nothing.
    if (auto* button = findByText<QAbstractButton>(Hands::frontWindow(), "OK"))
        Hands::click(button);
    else
        Hands::press(Qt::Key_Return);
}

void RestlessUser::dismiss()
{
    // A popup gets Escape every time, while other windows are closed directly about half the time.
    // There must be a front window, which holds because dismissal is offered when a menu, a popup
    // or a modal window is open.
    if (QApplication::activePopupWidget() || oneIn(2))
        Hands::press(Qt::Key_Escape);
    else
        Hands::frontWindow()->close();
}

} // namespace Testing
