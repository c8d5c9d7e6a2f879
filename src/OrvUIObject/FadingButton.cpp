/*
 * Draws an icon button whose opacity an animation moves between 0 and 1, while keyboard focus
 * shows it in full at once.
 */
#include "FadingButton.h"

#include <QPainter>
#include <QStyle>

namespace OrvUIObject {

constexpr int fadeMilliseconds = 120;

FadingButton::FadingButton(Loom::Symbol symbol, const QString& name, Action action)
    : IconButton(symbol, name, std::move(action))
{
    _fade.setDuration(fadeMilliseconds);
    connect(&_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& opacity) {
        _opacity = opacity.toDouble();
        update();
    });
}

void FadingButton::setRevealed(bool isRevealed)
{
    if (std::exchange(_isRevealed, isRevealed) == isRevealed)
        return;
    _fade.stop();
    // The fade starts from the opacity reached so far, so a reversal at 0.4 runs from 0.4 back to
    // 0 without a jump, still over the full 120 ms.
    _fade.setKeyValues({{0.0, _opacity}, {1.0, isRevealed ? 1.0 : 0.0}});
    _fade.start();
}

void FadingButton::paintEvent(QPaintEvent* event)
{
    if (hasFocus() || _opacity >= 1) {
        IconButton::paintEvent(event);
    } else if (_opacity > 0) {
        QPainter painter(this);
        painter.setOpacity(_opacity);
        icon().paint(&painter, QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, iconSize(), rect()),
                     Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
}

} // namespace OrvUIObject
