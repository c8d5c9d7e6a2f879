/*
 * Turns Qt's events into steps of an edit and paints the field around it. Clicks, keys and focus
 * changes lead to startEditing(), commit() or cancelEditing(); outside an edit the line edit is
 * read-only and paintRestingText() draws an elided line, unless the user is selecting in it.
 * Ending an edit emits signals whose listeners may delete the field, so the handlers do that last
 * or check a QPointer afterwards.
 */
#include "PlainText.h"
#include "TextField.h"
#include "look/Drawing.h"

#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>

namespace Loom {
namespace {

/// The text margins, and the margin that QLineEdit adds to them.
constexpr int textInset = 6;

bool isReturn(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace

QSize TextField::sizeHint() const
{
    return {140, _style == Style::Bordered ? controlHeight : fontMetrics().height() + 6};
}

QSize TextField::minimumSizeHint() const
{
    return {32, sizeHint().height()};
}

bool TextField::event(QEvent* event)
{
    // A resting text that is cut off shows its whole value: in a width of 140, that is one wider
    // than 140 - 12 = 128. A tooltip that was set takes precedence.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && !isEditing()
        && textLineWidth(font(), text()) > width() - 2 * textInset) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), plainToolTip(stringValue()), this);
        return true;
    }

    // Tab is caught here because QWidget::event() uses it to move the focus before keyPressEvent()
    // would see it. A refused text keeps the focus; after a commit QLineEdit::event() moves it on.
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (isEditing() && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        const QPointer<TextField> self = this;
        const bool isCommitted = commit(key == Qt::Key_Tab ? EndReason::Tab : EndReason::Backtab);
        // A callback may have moved the focus already.
        if (!isCommitted || !self || !hasFocus())
            return true;
    }
    return QLineEdit::event(event);
}

void TextField::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const int radius = _style == Style::Bordered ? controlRadius : controlRadius - 2;
    if (_style == Style::Bordered)
        drawFieldBezel(painter, rect());
    else if (isEditing())
        drawRounded(painter, rect(), radius, Colors::controlBackground());

    if (_isMarkedUnreadable) {
        drawRounded(painter, rect(), radius, Colors::systemRed().withAlpha(0.12));
        drawFocusRing(painter, rect(), radius, Colors::systemRed());
    } else if (isEditing() || hasKeyboardFocus(*this)) {
        drawFocusRing(painter, rect(), radius);
    }

    if (!isEditing() && !isSelectingText())
        return paintRestingText(painter);
    // Two painters cannot be active on one widget, and QLineEdit opens its own.
    painter.end();
    QLineEdit::paintEvent(event);
}

void TextField::paintRestingText(QPainter& painter) const
{
    const bool isEmpty = text().isEmpty();
    const Color color = !isEnabled() ? Colors::disabledText() : isEmpty ? Colors::placeholderText() : Colors::label();
    drawTextLine(painter, rect().adjusted(textInset, 0, -textInset, 0), isEmpty ? placeholderText() : text(), color,
                 isEmpty ? Qt::ElideRight : _elideMode, alignment() & Qt::AlignHorizontal_Mask);
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    const bool endsEdit = isReturn(*event) || event->key() == Qt::Key_Escape;
    // hasTypedText() is asked before the edit ends, as stopEditing() clears the text it compares
    // with.
    if (isEditing() && endsEdit) {
        // Where editing needs no asking, a key that ends nothing but an untouched edit is also meant for the window.
        event->setAccepted(_requireBeginEditing || hasTypedText());
        if (isReturn(*event))
            commit(EndReason::Return);
        else
            cancelEditing();
        return;
    }

    if (_isEditable && !isEditing()) {
        if (event->key() == Qt::Key_F2 || (_requireBeginEditing && isReturn(*event)))
            return startEditing();
        if (_requireBeginEditing || endsEdit)
            return event->ignore();
        // A typed letter then replaces the whole text, which startEditing() has selected.
        startEditing();
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && _isEditable && !isEditing()) {
        startEditing();
        // The click below places the cursor instead.
        deselect();
    }
    if (isEditing() || !_isEditable)
        QLineEdit::mousePressEvent(event);
    else
        event->ignore();
}

void TextField::contextMenuEvent(QContextMenuEvent* event)
{
    if (isEditing() || isSelectingText())
        QLineEdit::contextMenuEvent(event);
    else
        event->ignore();
}

void TextField::focusInEvent(QFocusEvent* event)
{
    if (!_requireBeginEditing && event->reason() != Qt::PopupFocusReason)
        startEditing();
    // isSelectingText() depends on the focus, so a field that is only selectable now changes from
    // its single line to the whole value.
    showValue();
    QLineEdit::focusInEvent(event);
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    // An edit survives a switch to another window, a popup or the menu bar.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    if (isEditing())
        endEditing(this);
    else
        showValue();
}

} // namespace Loom
