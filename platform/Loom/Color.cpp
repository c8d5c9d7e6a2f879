/*
 * Resolves and derives colours that carry a light and a dark form, and defines the palette.
 * Changes of alpha and blends treat the two forms separately and give another Color, so the result
 * can still follow the appearance. The choice between the forms is made only in resolved(), which
 * the conversion to QColor calls too.
 */
#include "Color.h"

#include "Look.h"

#include <cmath>

namespace Loom {
namespace {

QColor mix(const QColor& from, const QColor& to, float fraction)
{
    // Alpha is mixed like the other components: from 1.0 to 0.0 at 0.25 gives 0.75. Keep the
    // fraction between 0 and 1, as QColor rejects an alpha outside that range.
    return QColor::fromRgbF(
        std::lerp(from.redF(), to.redF(), fraction), std::lerp(from.greenF(), to.greenF(), fraction),
        std::lerp(from.blueF(), to.blueF(), fraction), std::lerp(from.alphaF(), to.alphaF(), fraction));
}

Color argb(QRgb light, QRgb dark)
{
    // The top byte is the alpha: 0x22 is 34 of 255, about 13 percent. QColor's constructor from a
    // QRgb would ignore it and make the overlays opaque.
    return {QColor::fromRgba(light), QColor::fromRgba(dark)};
}

} // namespace

Color::Color(const QColor& color)
    : Color(color, color)
{}

Color::Color(const QColor& light, const QColor& dark)
    : _light(light)
    , _dark(dark)
{}

QColor Color::resolved() const
{
    // Asks for the appearance on each call, so a QColor kept from an earlier call does not change
    // with it.
    return appearance() == Appearance::Dark ? _dark : _light;
}

Color Color::withAlpha(double alpha) const
{
    Color color = *this;
    color._light.setAlphaF(alpha);
    color._dark.setAlphaF(alpha);
    return color;
}

Color Color::blended(double fraction, const Color& other) const
{
    // Light mixes with light and dark with dark, whatever the appearance is now.
    return {mix(_light, other._light, fraction), mix(_dark, other._dark, fraction)};
}

namespace Colors {

Color label()
{
    return argb(0xff1d1f24, 0xffe7e8ec);
}

Color secondaryLabel()
{
    return argb(0xff686d77, 0xff9b9fa9);
}

Color placeholderText()
{
    return argb(0xff92969f, 0xff787c86);
}

Color disabledText()
{
    return argb(0xffb0b3ba, 0xff61656e);
}

Color selectedText()
{
    return argb(0xffffffff, 0xffffffff);
}

Color windowBackground()
{
    return argb(0xfff6f6f8, 0xff26272c);
}

Color controlBackground()
{
    return argb(0xffffffff, 0xff1c1d21);
}

Color sidebarBackground()
{
    return argb(0xffeceef3, 0xff222329);
}

Color popupBackground()
{
    return argb(0xffffffff, 0xff2f3036);
}

Color buttonBackground()
{
    return argb(0xffffffff, 0xff3b3d44);
}

Color hoverOverlay()
{
    return argb(0x0f101828, 0x12ffffff);
}

Color pressedOverlay()
{
    return argb(0x1d101828, 0x22ffffff);
}

Color separator()
{
    return argb(0xffdfe0e5, 0xff36383e);
}

Color controlBorder()
{
    return argb(0x29101828, 0x1fffffff);
}

Color accent()
{
    return argb(0xff256fe8, 0xff2f74e6);
}

Color focusRing()
{
    return argb(0xff6ba1f7, 0xff5b98f5);
}

Color systemBlue()
{
    return argb(0xff1f72f0, 0xff549bff);
}

Color systemGray()
{
    return argb(0xff8b8f98, 0xff8f939c);
}

Color systemGreen()
{
    return argb(0xff24a84c, 0xff3bcf65);
}

Color systemOrange()
{
    return argb(0xfff08c0a, 0xffffa126);
}

Color systemRed()
{
    return argb(0xffe5372e, 0xffff6259);
}

} // namespace Colors

} // namespace Loom
