/*
 * Sends mouse and key events to widgets and table cells, and turns the event loop so that their
 * effects are there when a call returns. Mouse input goes through clickAt() or rightClickAt(),
 * which first bring the widget's window forward. Keys go to whatever keyTarget() finds at that
 * moment, so the focus left by an earlier click decides where text lands.
 */
#include "Input.h"

#include "Finding.h"
#include "Windows.h"

#include <support/base/Environment.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace Testing {
namespace {

QWidget* keyTarget()
{
    // An open popup comes before any window, and gets the key itself when nothing inside it has
    // the focus.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    // Without a window manager, no window becomes active when a sheet or a modal window goes.
    if (QWidget* modal = QApplication::activeModalWidget())
        activate(modal);
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

/// As a real click does.
void bringForward(QWidget* widget)
{
    // An open popup keeps its place, and a widget that is not visible does not get its window
    // shown by a click.
    if (widget->isVisible() && !QApplication::activePopupWidget())
        activate(widget->window());
}

QPoint pointInCell(Loom::TableView* table, int row, int column)
{
    bringForward(table);
    // The column counts as displayed, so it is translated to the model's column. The rectangle is
    // read after scrolling, which moves the cell.
    table->scrollTo(table->model()->index(row, table->horizontalHeader()->logicalIndex(column)));
    const QRect rect = table->cellRect({row, column});
    // An ASSERT cannot stand in a function that returns a value, so after this failure the point
    // is still returned.
    EXPECT_FALSE(rect.isEmpty()) << "The table shows no cell at row " << row << ", column " << column;
    return {rect.left() + 22, rect.center().y()};
}

void replaceTextAndReturn(const QString& text)
{
    press(Qt::Key_A, Qt::ControlModifier);
    // Clears the field even when the new text is empty and type() has nothing to send.
    press(Qt::Key_Backspace);
    type(text);
    press(Qt::Key_Return);
}

} // namespace

void click(QWidget* widget, Qt::KeyboardModifiers modifiers)
{
    ASSERT_TRUE(widget) << "There is nothing to click";
    // Lets pending layout work finish before the size is read.
    turnEventLoop();
    // A check box answers only on its box and its title, which may be at the left of more room.
    const int width = qobject_cast<QAbstractButton*>(widget) ? std::min(widget->width(), widget->sizeHint().width())
                                                             : widget->width();
    // A check box 300 wide whose size hint is 80 is hit at x = 40, not at 150 in the empty room
    // beside its title.
    clickAt(widget, {std::max(1, width / 2), widget->height() / 2}, modifiers);
}

void clickAt(QWidget* widget, const QPoint& point, Qt::KeyboardModifiers modifiers)
{
    ASSERT_TRUE(widget) << "There is nothing to click";
    bringForward(widget);
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, point);
    turnEventLoop();
}

void rightClickAt(QWidget* widget, const QPoint& point)
{
    ASSERT_TRUE(widget) << "There is nothing to click";
    bringForward(widget);
    QTest::mouseClick(widget, Qt::RightButton, {}, point);
    // The event is sent by hand when the click itself has opened no popup, so one right click does
    // not ask for two menus.
    if (!QApplication::activePopupWidget()) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, widget->mapToGlobal(point));
        QApplication::sendEvent(widget, &event);
    }
    turnEventLoop();
}

void clickButton(QWidget* root, const QString& title)
{
    // A visible title wins over an accessible name; among equals, the first in the order of
    // shownWidgets() is taken.
    auto* button = findByText<QAbstractButton>(root, title);
    if (!button)
        button = findByAccessibleName<QAbstractButton>(root, title);
    ASSERT_TRUE(button) << "There is no button " << title.toStdString();
    click(button);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = keyTarget();
    ASSERT_TRUE(target) << "No window is active";
    QTest::keyClick(target, key, modifiers);
    turnEventLoop();
}

void type(const QString& text)
{
    // Goes by code points, so a character outside the basic plane arrives as one key event and not
    // as two surrogate halves. The target is looked up for each character, since a key can move
    // the focus.
    for (const char32_t character : text.toUcs4()) {
        QWidget* target = keyTarget();
        ASSERT_TRUE(target) << "No window is active";
        // For "é", which is beyond ASCII, the key is unknown and the event's text carries the
        // character.
        const auto key = character < 0x7f ? QTest::asciiToKey(character) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, target, key, QString::fromUcs4(&character, 1), Qt::NoModifier);
    }
    turnEventLoop();
}

void enterText(QWidget* field, const QString& text)
{
    click(field);
    replaceTextAndReturn(text);
}

void clickCell(Loom::TableView* table, int row, int column, Qt::KeyboardModifiers modifiers)
{
    ASSERT_TRUE(table) << "There is no table";
    clickAt(table->viewport(), pointInCell(table, row, column), modifiers);
}

void doubleClickCell(Loom::TableView* table, int row, int column)
{
    ASSERT_TRUE(table) << "There is no table";
    const QPoint point = pointInCell(table, row, column);
    // The first click may destroy the table, and the guarded pointer then reads null.
    const QPointer<QWidget> viewport = table->viewport();
    clickAt(viewport, point);
    if (!viewport)
        return;
    // Where the first click opened the editor, the second half lands in it, as a real one does.
    QWidget* target = table->cellEditor() ? static_cast<QWidget*>(table->cellEditor()) : viewport.data();
    const QPointer<QWidget> hit = target;
    // With an editor at (100, 40) in the viewport, the point (122, 50) becomes (22, 10) in the
    // editor.
    const QPoint pointInTarget = target->mapFrom(viewport, point);
    QTest::mouseDClick(target, Qt::LeftButton, {}, pointInTarget);
    // The double click may have closed the editor, in which case there is nothing left to release
    // on.
    if (hit)
        QTest::mouseRelease(hit, Qt::LeftButton, {}, pointInTarget);
    turnEventLoop();
}

void rightClickCell(Loom::TableView* table, int row, int column)
{
    ASSERT_TRUE(table) << "There is no table";
    rightClickAt(table->viewport(), pointInCell(table, row, column));
}

void clickHeader(Loom::TableView* table, int column)
{
    ASSERT_TRUE(table) << "There is no table";
    const QHeaderView* header = table->horizontalHeader();
    const int section = header->logicalIndex(column);
    // The section's viewport position depends on the scroll offset, so it is read after this. A
    // section at 0 with a width of 120 is hit at 60.
    table->horizontalScrollBar()->setValue(header->sectionPosition(section));
    clickAt(header->viewport(),
            {header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2});
}

void enterCellText(Loom::TableView* table, int row, int column, const QString& text)
{
    // A failed assertion returns from doubleClickCell() alone; the macro ends this function as
    // well, before any text is typed elsewhere.
    ASSERT_NO_FATAL_FAILURE(doubleClickCell(table, row, column));
    ASSERT_TRUE(table->cellEditor()) << "The cell cannot be edited";
    replaceTextAndReturn(text);
}

} // namespace Testing
