#pragma once

#include <QPoint>
#include <QString>

class QWidget;

/// Input as a window system delivers it: to a window, which finds the widget, moves the focus and closes popups.
/// These expect nothing of their target, which may go at any moment.
namespace Testing::Hands {

/// The open menu or popover, else the modal window, else the active one.
QWidget* frontWindow();

void click(QWidget* widget, const QPoint& point, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {});
/// Scrolls to the control first.
void click(QWidget* control);
void doubleClick(QWidget* widget, const QPoint& point);
void drag(QWidget* widget, const QPoint& from, const QPoint& to);

void press(QKeyCombination keys);
void type(const QString& text);

} // namespace Testing::Hands
