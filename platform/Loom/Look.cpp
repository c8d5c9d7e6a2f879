/*
 * Keeps the application's appearance in three variables and pushes it out as a palette.
 * installLook() notes the desktop's theme, sets style and fonts, and goes through setAppearance()
 * to apply(). After that, followDesktop() checks the preference whenever the application becomes
 * active, unless a fixed appearance was chosen.
 */
#include "Look.h"

#include "Color.h"
#include "Font.h"
#include "look/DesktopAppearance.h"
#include "look/Style.h"

#include <QApplication>
#include <QToolTip>

namespace Loom {
namespace {

Appearance currentAppearance = Appearance::Light;
bool followsDesktop = false;
/// What the desktop's own palette looked like, before ours replaced it.
Appearance themeAppearance = Appearance::Light;

QPalette makePalette()
{
    // Qt derives a full palette from these two colours; the roles below are then replaced one by
    // one.
    QPalette palette(Colors::buttonBackground(), Colors::windowBackground());
    palette.setColor(QPalette::Base, Colors::controlBackground());
    palette.setColor(QPalette::AlternateBase, Colors::windowBackground());
    palette.setColor(QPalette::ToolTipBase, Colors::popupBackground());
    palette.setColor(QPalette::PlaceholderText, Colors::placeholderText());
    palette.setColor(QPalette::Highlight, Colors::accent());
    palette.setColor(QPalette::HighlightedText, Colors::selectedText());
    palette.setColor(QPalette::Link, Colors::systemBlue());
    palette.setColor(QPalette::Mid, Colors::separator());
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        // Without a group, setColor() writes all groups, so the disabled colour must come second
        // or it would be overwritten.
        palette.setColor(role, Colors::label());
        palette.setColor(QPalette::Disabled, role, Colors::disabledText());
    }
    return palette;
}

void apply(Appearance appearance)
{
    // Set before the palette is built, so that appearance() already gives the new value to code
    // that asks meanwhile.
    currentAppearance = appearance;
    const QPalette palette = makePalette();
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    // Widgets that paint with their own colours do not depend on the palette, so each one is told
    // to repaint.
    for (QWidget* widget : QApplication::allWidgets())
        widget->update();
}

/// Qt 6.4 announces no change of the preference. Coming back from the desktop's settings is when to look again.
void followDesktop(Qt::ApplicationState state)
{
    if (!followsDesktop || state != Qt::ApplicationActive)
        return;
    // Applies only a real change, so switching between windows does not repaint everything each
    // time.
    if (const auto preferred = desktopAppearance().value_or(themeAppearance); preferred != currentAppearance)
        apply(preferred);
}

} // namespace

void installLook(std::optional<Appearance> appearance)
{
    // Has to run before setAppearance() replaces the palette. Lightness goes from 0 to 255: a
    // window colour of 40 counts as dark, 128 as light.
    if (QApplication::palette().window().color().lightness() < 128)
        themeAppearance = Appearance::Dark;
    QApplication::setStyle(new Style);
    QApplication::setFont(Fonts::body());
    QToolTip::setFont(Fonts::textStyle(TextStyle::Callout));
    QObject::connect(qApp, &QApplication::applicationStateChanged, qApp, &followDesktop);
    setAppearance(appearance);
}

Appearance appearance()
{
    return currentAppearance;
}

void setAppearance(std::optional<Appearance> appearance)
{
    followsDesktop = !appearance;
    // The theme seen at the start stands in when the desktop states no preference.
    apply(appearance ? *appearance : desktopAppearance().value_or(themeAppearance));
}

} // namespace Loom
