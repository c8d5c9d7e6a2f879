/*
 * Paints a rounded background with a border from one configuration; setting another schedules a
 * repaint, so it shows at the next paint event.
 */
#include "View.h"

#include "look/Drawing.h"

namespace Loom {

View::View(BackgroundConfiguration configuration)
    : _background(configuration)
{}

void View::setBackgroundConfiguration(BackgroundConfiguration configuration)
{
    _background = configuration;
    update();
}

void View::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawRounded(painter, rect(), _background.cornerRadius, _background.backgroundColor, _background.borderColor);
}

} // namespace Loom
