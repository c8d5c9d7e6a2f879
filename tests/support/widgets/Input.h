#pragma once

#include <Loom/TableView.h>

#include <QWidget>

/// Real input events. Each turns the event loop afterwards, and fails the test when its target is missing.
namespace Testing {

/// In the middle of the widget, which takes the focus as it would from a real click.
void click(QWidget* widget, Qt::KeyboardModifiers modifiers = {});
void clickAt(QWidget* widget, const QPoint& point, Qt::KeyboardModifiers modifiers = {});
/// Press, release and the context menu event.
void rightClickAt(QWidget* widget, const QPoint& point);
/// The button below the root with that title or accessible name.
void clickButton(QWidget* root, const QString& title);

/// To the widget that has the focus, or to the open menu or popover.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void type(const QString& text);
/// Clicks into the field, replaces its text and presses Return.
void enterText(QWidget* field, const QString& text);

/// These scroll to the cell first, and hit it near its left end, where a button would be.
void clickCell(Loom::TableView* table, int row, int column = 0, Qt::KeyboardModifiers modifiers = {});
void doubleClickCell(Loom::TableView* table, int row, int column = 0);
void rightClickCell(Loom::TableView* table, int row, int column = 0);
void clickHeader(Loom::TableView* table, int column);
/// Double-clicks the cell, replaces its text and presses Return.
void enterCellText(Loom::TableView* table, int row, int column, const QString& text);

} // namespace Testing
