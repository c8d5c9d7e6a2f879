/*
 * Counts an integer between two limits. Clicks and the Up and Down keys meet in step(), which
 * clamps through setValue() and signals only a real change; setValue() itself is silent.
 */
#include "Stepper.h"

#include "TextField.h"
#include "look/Drawing.h"

#include <QKeyEvent>

namespace Loom {

Stepper::Stepper(int minimum, int maximum)
    : _minimum(minimum)
    , _maximum(maximum)
    , _value(minimum)
{
    setFixedSize(18, controlHeight - 2);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName("Stepper");
}

void Stepper::setValue(int value)
{
    _value = std::clamp(value, _minimum, _maximum);
    update();
}

void Stepper::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPushBezel(painter, rect(), Prominence::Normal, Interaction::None);
    // An arrow looks disabled when the value has reached the limit it leads to.
    const auto color = [this](int limit) {
        return isEnabled() && _value != limit ? Colors::label() : Colors::disabledText();
    };
    const QPointF center = QRectF(rect()).center();
    drawChevron(painter, center - QPointF(0, 4.5), Qt::UpArrow, color(_maximum), 6);
    drawChevron(painter, center + QPointF(0, 4.5), Qt::DownArrow, color(_minimum), 6);
    if (hasKeyboardFocus(*this))
        drawFocusRing(painter, rect());
}

void Stepper::mousePressEvent(QMouseEvent* event)
{
    // The exact middle counts as the lower half.
    if (event->button() == Qt::LeftButton)
        step(event->position().y() < height() / 2.0 ? 1 : -1);
}

void Stepper::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        step(event->key() == Qt::Key_Up ? 1 : -1);
    else
        QWidget::keyPressEvent(event);
}

void Stepper::step(int distance)
{
    // The field next to a stepper may hold the value to step from.
    endEditing(window());
    // Read only after editing has ended, since that may have set a new value. With a maximum of
    // 10, a step up from 10 is clamped back to 10 and reports nothing.
    const int before = _value;
    setValue(_value + distance);
    if (_value != before)
        Q_EMIT valueChanged(int(_value));
}

} // namespace Loom
