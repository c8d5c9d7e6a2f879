/*
 * Paints a ring with a 100 degree arc that a timer turns while the widget is visible. Showing
 * starts the timer and hiding stops it, so a hidden wheel costs no repaints; the angle is kept in
 * between.
 */
#include "ProgressIndicator.h"

#include "Color.h"

#include <QPainter>

namespace Loom {

ProgressIndicator::ProgressIndicator()
{
    setFixedSize(32, 32);
    setAccessibleName("Loading");
}

void ProgressIndicator::paintEvent(QPaintEvent*)
{
    constexpr int unitsPerDegree = 16;
    const QRect wheel = rect().adjusted(4, 4, -4, -4);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Colors::pressedOverlay().resolved(), 3));
    painter.drawEllipse(wheel);
    painter.setPen(QPen(Colors::accent().resolved(), 3, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arcs counter-clockwise in sixteenths of a degree, so the negated angle turns the
    // wheel clockwise.
    painter.drawArc(wheel, -_angle * unitsPerDegree, 100 * unitsPerDegree);
}

void ProgressIndicator::showEvent(QShowEvent*)
{
    _timer.start(20, this);
}

void ProgressIndicator::hideEvent(QHideEvent*)
{
    _timer.stop();
}

void ProgressIndicator::timerEvent(QTimerEvent*)
{
    // 45 steps of 8 degrees make a turn, about 0.9 seconds at 20 ms each.
    _angle = (_angle + 8) % 360;
    update();
}

} // namespace Loom
