/*
 * Declares the application style that puts Loom's look on Qt's widgets. Qt asks the measuring
 * methods for room and positions and the drawing methods for the picture, so a change to one side
 * usually needs a look at the other. The class has no fields, and its overrides are const.
 */
#pragma once

#include <QProxyStyle>

namespace Loom {

/// Flat and rounded drawing for Qt's own widgets, over Fusion's behaviour.
class Style final : public QProxyStyle {
public:
    Style();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    // Places its parts with subControlRect().
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override;
    // Receives the bare size of the content and returns the size with the room around it.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override;
    // Replaces a few icons with symbols in the secondary label colour.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace Loom
