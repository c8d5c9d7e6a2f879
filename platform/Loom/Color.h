#pragma once

#include <QColor>

namespace Loom {

/// A colour with a light and a dark form. Keep it as a Color and convert it only to paint, so that what it
/// colours follows a change of appearance.
class Color {
public:
    /// Transparent.
    Color() = default;
    /// The same in both appearances.
    Color(const QColor& color);
    Color(const QColor& light, const QColor& dark);

    /// The form for the appearance in force.
    QColor resolved() const;
    operator QColor() const { return resolved(); }

    /// With the alpha replaced, not multiplied.
    Color withAlpha(double alpha) const;
    /// All four components moved that fraction of the way to the other colour.
    Color blended(double fraction, const Color& other) const;

    bool operator==(const Color&) const = default;

private:
    QColor _light = Qt::transparent;
    QColor _dark = Qt::transparent;
};

/// The colours of the look. The application's palette is made of these.
namespace Colors {

Color label();
Color secondaryLabel();
Color placeholderText();
Color disabledText();
/// Text on the accent colour and in an emphasized selection.
Color selectedText();

/// Behind forms, tool bars and sheets.
Color windowBackground();
/// Behind tables, fields and other content.
Color controlBackground();
Color sidebarBackground();
/// Behind menus, popovers and tool tips.
Color popupBackground();
/// The face of a push button.
Color buttonBackground();
/// Translucent: laid over what the pointer is on, and over what is pressed or selected without the focus.
Color hoverOverlay();
Color pressedOverlay();

Color separator();
Color controlBorder();
Color accent();
Color focusRing();

Color systemBlue();
Color systemGray();
Color systemGreen();
Color systemOrange();
Color systemRed();

} // namespace Colors

} // namespace Loom
