/*
 * Drives the editor through clicks, keys and calls to its controllers, then lets the event loop
 * settle and checks the outcome, so that a step without effect throws instead of giving a fast
 * time. The constructor shows the window, which the search for visible controls depends on. A
 * store must be opened before any other action, since the context and the entities come from the
 * stack that is kept then.
 */
#include "Screen.h"

#include "Timing.h"

#include <Loom/TextField.h>
#include <Persistence/model/NSManagedObjectModel.h>

#include <QHeaderView>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>

namespace Bench {

namespace {

void require(bool condition, const QString& what)
{
    if (!condition)
        throw Keel::ExceptionError("The benchmark failed to " + what + ".");
}

// Searches the children at every depth but not the root itself, and returns the first visible
// match, so hidden controls of the same type are passed over. An empty name accepts any. The
// result is never null, as a miss throws.
template <typename Widget>
Widget* findShown(QWidget* root, const QString& accessibleName = {})
{
    for (auto* child : root->findChildren<QWidget*>()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->isVisible() && (accessibleName.isEmpty() || widget->accessibleName() == accessibleName))
            return widget;
    }
    throw Keel::ExceptionError("The benchmark misses a control.");
}

void typeAndReturn(QWidget* field, const QString& text)
{
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

Screen::Screen()
{
    _window.setContentViewController(&_editor);
    _window.window()->resize(screenSize);
    _window.showWindow();
    require(QTest::qWaitForWindowActive(_window.window()), "show its window");
}

Loom::TableView* Screen::table()
{
    return findShown<Loom::TableView>(_editor.contentController().view());
}

Persistence::ObjectList Screen::selectedObjects() const
{
    return _editor.currentGraphState().selectedObjects().value_or(Persistence::ObjectList());
}

void Screen::open(const ItemStore& store)
{
    open(store.open());
    // Only this overload demands rows; the one that takes a stack also accepts an empty store.
    require(table()->numberOfRows() > 0, "open the store");
}

void Screen::open(std::shared_ptr<OrvKit::CoreDataStack> stack)
{
    _stack = std::move(stack);
    _editor.setConfiguration({{"bench", _stack, true}});
    finish();
}

void Screen::clickHeader(const QString& title)
{
    const QHeaderView* header = table()->horizontalHeader();
    const int section = header->logicalIndex(column(title));
    // Scrolls the column into view first, because the click below is placed in viewport
    // coordinates and has to land inside the visible header.
    table()->horizontalScrollBar()->setValue(header->sectionPosition(section));
    // Thirty pixels in from the section's left edge, as a press close to an edge would start a
    // resize instead of a sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, {header->sectionViewportPosition(section) + 30, 10});
    table()->horizontalScrollBar()->setValue(0);
    finish();
    require(table()->sortDescriptors() == std::vector<Loom::SortDescriptor>{{title}}, "sort");
}

void Screen::filter(const QString& text, int expectedRows)
{
    _editor.applyFilter(text);
    finish();
    require(table()->numberOfRows() == expectedRows, "filter");
}

void Screen::jumpToEndAndMiddle()
{
    const int count = table()->numberOfRows();
    // With 1000 rows this goes to row 999 and then to row 500, each painted before the next jump.
    for (const int row : {count - 1, count / 2}) {
        table()->scrollRowToVisible(row);
        finish();
        // The end of the visible range is exclusive.
        require(table()->visibleRows().begin <= row && row < table()->visibleRows().end, "jump");
    }
}

void Screen::scrollPages()
{
    Bench::scrollPages(*table());
}

// The index serves both as the position in the sidebar and in the model's entity list. These agree
// only as long as no entity with a parent comes earlier in the list, and the check throws if they
// differ.
void Screen::showEntity(int index)
{
    findShown<Plinth::ModelView>(_editor.view())->selectItem(Loom::IndexPath{0, index});
    finish();
    require(_editor.currentGraphState().entity() == _stack->model()->entities().at(index), "show an entity");
}

void Screen::showEntity(const QString& name)
{
    int position = 0;
    for (const auto* entity : _stack->model()->entities()) {
        if (entity->name() == name)
            break;
        // Counts only entities without a parent, since those are the sidebar's items. In the order
        // Article, Book, Disc, Medium, where Medium is the parent of Book and Disc, Article adds 1
        // and the next two add 0, so Medium is at position 1.
        position += entity->superentity() == nullptr;
    }
    findShown<Plinth::ModelView>(_editor.view())->selectItem(Loom::IndexPath{0, position});
    finish();
    const auto* shown = _editor.currentGraphState().entity();
    require(shown && shown->name() == name, "show an entity");
}

// The set must not be empty, because its first range is read to scroll there.
void Screen::select(const Keel::IndexSet& rows)
{
    table()->selectRows(rows);
    table()->scrollRowToVisible(rows.ranges().front().begin);
    finish();
    require(selectedObjects().size() == rows.count(), "select rows");
}

void Screen::selectAll()
{
    QTest::keyClick(table(), Qt::Key_A, Qt::ControlModifier);
    finish();
    require(selectedObjects().size() == table()->numberOfRows(), "select all");
    // The search is itself the check: it throws unless the inspector shows a text field for the
    // selection.
    findShown<Loom::TextField>(_editor.inspectorVC().view());
}

void Screen::editCell(int row, const QString& title, const QString& text)
{
    require(table()->editCell({row, column(title)}), "begin an edit");
    typeAndReturn(table()->cellEditor(), text);
    finish();
    // Reads the same row again, so the edit must not move it, as it could in a table sorted by
    // that column.
    require(table()->cellText({row, column(title)}) == text, "edit a cell");
}

void Screen::editInInspector(const QString& title, const QString& text)
{
    auto* field = findShown<Loom::TextField>(_editor.inspectorVC().view(), title);
    field->beginEditing();
    typeAndReturn(field, text);
    finish();
    const auto updated = context()->updatedObjects().size();
    // At least as many, not exactly as many, because the context may still hold unsaved updates
    // from earlier edits.
    require(updated >= selectedObjects().size(), "edit the selection");
}

// Leaves the edit open and returns the field, so that the caller can time a single key in it.
QWidget* Screen::beginTypingInInspector(const QString& title)
{
    auto* field = findShown<Loom::TextField>(_editor.inspectorVC().view(), title);
    field->beginEditing();
    field->end(false);
    finish();
    return field;
}

void Screen::save()
{
    context()->save();
    finish();
}

void Screen::saveRefused()
{
    // Only an NSError counts as a refusal, and the changes must still be pending after it. Other
    // exceptions pass through, and a save that succeeds reaches the throw at the end.
    try {
        context()->save();
    } catch (const Persistence::NSError&) {
        finish();
        require(context()->hasChanges(), "refused save");
        return;
    }
    throw Keel::ExceptionError("The benchmark's hostile save was not refused.");
}

void Screen::deleteSelection()
{
    // Worked out before the deletion, while the selection and the row count are still the old
    // ones. The same holds for unassignSelection().
    const int remaining = table()->numberOfRows() - selectedObjects().size();
    _editor.deleteObjects();
    finish();
    require(table()->numberOfRows() == remaining, "delete");
}

void Screen::followRelationship(const QString& name)
{
    const auto selected = selectedObjects();
    require(selected.size() == 1, "follow a relationship");
    const Persistence::ObjectRef object = selected.at(0);
    // Emits the inspector's own signal in place of a click. That a way back exists afterwards
    // shows that a new page was opened.
    Q_EMIT _editor.inspectorVC().relationshipChosen(object, object->entity()->relationshipsByName().at(name));
    finish();
    require(_editor.canGoBack(), "follow a relationship");
}

void Screen::addNewMember()
{
    const int count = table()->numberOfRows();
    _editor.onToManyCreateAndAssignObject();
    finish();
    require(table()->numberOfRows() == count + 1, "add a member");
}

void Screen::unassignSelection()
{
    const int remaining = table()->numberOfRows() - selectedObjects().size();
    _editor.onToManyUnassignObjects();
    finish();
    require(table()->numberOfRows() == remaining, "unassign");
}

// A title that is not there gives the number of columns, one past the last index.
int Screen::column(const QString& title)
{
    const auto columns = table()->tableColumns();
    return std::ranges::find(columns, title, &Loom::TableColumn::title) - columns.begin();
}

void Screen::finish()
{
    // The table is looked up anew each time, so the one painted is the one visible after the
    // action.
    finishPainting(table()->viewport());
}

void scrollPages(QTableView& table)
{
    for (int page = 0; page < scrolledPages; ++page) {
        table.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // Painting within the loop gives each page its own turn; otherwise the updates would merge
        // into one. Once the bar is at its end, the remaining turns repaint the same page.
        finishPainting(table.viewport());
    }
}

} // namespace Bench
