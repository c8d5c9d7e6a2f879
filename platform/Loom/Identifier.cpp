/*
 * Paints a grey disc and lets Label draw the short text over it; without a configuration the text
 * is empty and the bare disc remains.
 */
#include "Identifier.h"

#include "look/Drawing.h"

namespace Loom {

Identifier::Identifier()
    : Label({}, Fonts::boldTextStyle(TextStyle::Caption1))
{
    setFixedSize(controlHeight, controlHeight);
    setAlignment(Qt::AlignCenter);
    setElideMode(Qt::ElideNone);
    setTextColor(Colors::selectedText());
}

void Identifier::setConfiguration(std::optional<Configuration> configuration)
{
    _configuration = std::move(configuration);
    setText(_configuration ? _configuration->text : QString());
}

void Identifier::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    drawRounded(painter, rect(), height() / 2.0, Colors::systemGray());
    // Label::paintEvent() opens its own painter on this widget, and Qt allows only one at a time.
    painter.end();
    Label::paintEvent(event);
}

} // namespace Loom
