#pragma once

#include <Loom/Color.h>

#include <QPainter>

/// The few shapes that the style and Loom's own controls share.
namespace Loom {

inline constexpr int controlHeight = 26;
inline constexpr int controlRadius = 6;

/// The border is a hairline inside the rectangle.
void drawRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& fill,
                 const QColor& border = Qt::transparent);

/// Inside the rectangle, so that no parent clips it.
void drawFocusRing(QPainter& painter, const QRectF& rect, double radius = controlRadius,
                   const QColor& color = Colors::focusRing());
/// Buttons show their focus only once the user has moved it with the keyboard.
bool hasKeyboardFocus(const QWidget& widget);

enum class Interaction { None, Hovered, Pressed };
enum class Prominence { Normal, Default };

/// Transparent without an interaction.
QColor overlayColor(Interaction interaction);
void drawPushBezel(QPainter& painter, const QRectF& rect, Prominence prominence, Interaction interaction);
void drawFieldBezel(QPainter& painter, const QRectF& rect);
/// The face of a menu or a popover, and the mask that rounds its window.
void drawPopupPanel(QPainter& painter, const QRect& rect);
QRegion popupMask(const QRect& rect);

void drawChevron(QPainter& painter, const QPointF& center, Qt::ArrowType direction, const QColor& color,
                 double size = 7);
void drawCheckMark(QPainter& painter, const QPointF& center, const QColor& color);

/// One line of plain text in the painter's font, centred vertically. Its cost depends on the room, not on the text.
void drawTextLine(QPainter& painter, const QRect& rect, const QString& text, const QColor& color,
                  Qt::TextElideMode elideMode, Qt::Alignment alignment = Qt::AlignLeft);
/// The room that drawTextLine() needs for the whole text.
int textLineWidth(const QFont& font, const QString& text);

} // namespace Loom
