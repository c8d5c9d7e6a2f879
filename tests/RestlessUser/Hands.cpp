/*
 * Sends mouse and key events to windows rather than to widgets, so that Qt finds the receiver as
 * it does for real input. Mouse input goes through Spot, which turns a point in a widget into a
 * position in its window before the first event is sent. Keys go to whatever frontWindow finds at
 * that moment. Any event may close or delete its target, so what would come after it is dropped
 * without an error.
 */
#include "Hands.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

namespace Testing::Hands {

namespace {

// Holds no widget, because the first event of a click may delete it; the window is watched by a
// QPointer, which turns null when the window goes.
struct Spot {
    Spot(QWidget* widget, const QPoint& point)
        : window(widget->window()->windowHandle())
        , position(widget->mapTo(widget->window(), point))
    {}

    void send(QTest::MouseAction action, Qt::MouseButton button = Qt::NoButton,
              Qt::KeyboardModifiers modifiers = {}) const
    {
        // A position scrolled or resized out of the window is skipped, so a click there does
        // nothing.
        if (window && window->isVisible() && QRect({}, window->size()).contains(position))
            QTest::mouseEvent(action, window, button, modifiers, position);
    }

    QPointer<QWindow> window;
    QPoint position;
};

void sendKey(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    // The front window is looked up again for the release, since the press may have closed the one
    // that got it.
    for (const bool isPress : {true, false}) {
        if (const QWidget* window = frontWindow())
            QTest::simulateEvent(window->windowHandle(), isPress, key, modifiers, text, false);
    }
}

} // namespace

QWidget* frontWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

void click(QWidget* widget, const QPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const Spot spot(widget, point);
    spot.send(QTest::MouseMove);
    spot.send(QTest::MouseClick, button, modifiers);
}

void click(QWidget* control)
{
    if (!control)
        return;
    // Every scroll area up to the window gets its turn, from the innermost outwards, so a control
    // in nested areas comes into view as well.
    for (QWidget* parent = control; !parent->isWindow(); parent = parent->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(parent))
            area->ensureWidgetVisible(control);
    }
    // A check box answers only near its left end.
    click(control, {std::min(control->width() / 2, 10), control->height() / 2});
}

void doubleClick(QWidget* widget, const QPoint& point)
{
    const Spot spot(widget, point);
    spot.send(QTest::MouseMove);
    spot.send(QTest::MouseDClick, Qt::LeftButton);
}

void drag(QWidget* widget, const QPoint& from, const QPoint& to)
{
    // All three spots are worked out before the press, after which the widget may be gone. A drag
    // from (10, 20) to (50, 40) passes through (30, 30).
    const Spot start(widget, from);
    const Spot middle(widget, (from + to) / 2);
    const Spot end(widget, to);
    start.send(QTest::MousePress, Qt::LeftButton);
    middle.send(QTest::MouseMove);
    // An end outside the window gets no move, but it does get the release below.
    end.send(QTest::MouseMove);
    // Wherever the pointer is by now, the button must come up again.
    if (end.window)
        QTest::mouseRelease(end.window, Qt::LeftButton, {}, end.position);
}

void press(QKeyCombination keys)
{
    // Space alone carries text, so the other keys act as commands and insert no character.
    sendKey(keys.key(), keys.key() == Qt::Key_Space ? " " : "", keys.keyboardModifiers());
}

void type(const QString& text)
{
    // Going by code points sends a character that takes two QChars, such as an emoji, as one key
    // press. Beyond ASCII the key is unknown and the text alone tells what was typed.
    for (const char32_t character : text.toUcs4())
        sendKey(character < 0x7f ? QTest::asciiToKey(character) : Qt::Key_unknown, QString::fromUcs4(&character, 1),
                {});
}

} // namespace Testing::Hands
