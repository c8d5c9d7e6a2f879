/*
 * Draws the parts that controls share: bezels, focus rings, popup panels, small marks and single
 * lines of text. Filled shapes go through drawRounded(), borders and rings through
 * strokeRounded(), and chevron and check mark through drawStroke(). The shapes leave the painter's
 * state as they found it, while drawTextLine() leaves its pen set.
 */
#include "Drawing.h"

#include <Loom/PlainText.h>

#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <cmath>

namespace Loom {
namespace {

constexpr int popupRadius = 7;

/// Qt's middle elision takes letters from both ends in turn, and stops at the first that does not fit, which can
/// leave the room of a letter or two unused. This goes on with the other end, and measures each letter once.
QString elidedInTheMiddle(const QFontMetricsF& metrics, const QString& text, double width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // A letter is a grapheme here, so an accent is not torn from its base. There is one bound more
    // than letters: "abc" gives 0, 1, 2, 3 and a count of 3.
    std::vector<qsizetype> bounds{0};
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    while (letters.toNextBoundary() != -1)
        bounds.push_back(letters.position());
    const auto count = static_cast<qsizetype>(bounds.size()) - 1;
    const auto letterWidth = [&](qsizetype index) {
        return metrics.horizontalAdvance(text.mid(bounds[index], bounds[index + 1] - bounds[index]));
    };
    const QString ellipsis = QStringLiteral("…");
    const auto joined = [&](qsizetype head, qsizetype tail) {
        return text.left(bounds[head]) + ellipsis + text.mid(bounds[count - tail]);
    };

    // With the ellipsis and each letter 10 wide, "abcdef" in a width of 50 takes a, f, b and e,
    // which makes 10 + 40 = 50. One more would make 60, which blocks the head and then the tail
    // and leaves "ab…ef". When just one end is blocked, a narrower letter at the other may still
    // fit.
    qsizetype head = 0;
    qsizetype tail = 0;
    double used = metrics.horizontalAdvance(ellipsis);
    for (bool isHeadBlocked = false, isTailBlocked = false; head + tail < count && !(isHeadBlocked && isTailBlocked);) {
        const bool takesHead = !isHeadBlocked && (head <= tail || isTailBlocked);
        const double next = letterWidth(takesHead ? head : count - tail - 1);
        if (used + next > width) {
            (takesHead ? isHeadBlocked : isTailBlocked) = true;
            continue;
        }
        used += next;
        ++(takesHead ? head : tail);
    }
    // Letters can be narrower together than apart.
    while (head + tail > 0 && metrics.horizontalAdvance(joined(head, tail)) > width)
        --(head > tail ? head : tail);
    return joined(head, tail);
}

void strokeRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double width)
{
    // The line is centred on its path, so the path moves in by half the width to keep the stroke
    // inside the rectangle. For a radius of 5 and a width of 2, it moves in by 1 and has a radius
    // of 4, and the outer edge keeps the 5. Pen and brush stay changed; callers save the painter.
    const double half = width / 2;
    const double innerRadius = std::max(0.0, radius - half);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), innerRadius, innerRadius);
}

void drawStroke(QPainter& painter, const QPolygonF& points, const QColor& color, double width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points);
    painter.restore();
}

} // namespace

void drawRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QColor& border)
{
    if (fill.alpha() == 0 && border.alpha() == 0)
        return;
    painter.save();
    // Without round corners, a fill on whole pixels stays sharp. The border below needs
    // antialiasing, as its path runs half a pixel inside.
    painter.setRenderHint(QPainter::Antialiasing, radius > 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, radius, radius);
    painter.setRenderHint(QPainter::Antialiasing);
    if (border.alpha() > 0)
        strokeRounded(painter, rect, radius, border, 1);
    painter.restore();
}

void drawFocusRing(QPainter& painter, const QRectF& rect, double radius, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    strokeRounded(painter, rect, radius, color, 2);
    painter.restore();
}

bool hasKeyboardFocus(const QWidget& widget)
{
    // Qt sets this attribute on the window when the focus moves by keyboard, so a mouse click
    // alone brings no ring.
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QColor overlayColor(Interaction interaction)
{
    if (interaction == Interaction::None)
        return Qt::transparent;
    return interaction == Interaction::Pressed ? Colors::pressedOverlay() : Colors::hoverOverlay();
}

void drawPushBezel(QPainter& painter, const QRectF& rect, Prominence prominence, Interaction interaction)
{
    if (prominence == Prominence::Default)
        drawRounded(painter, rect, controlRadius, Colors::accent());
    else
        drawRounded(painter, rect, controlRadius, Colors::buttonBackground(), Colors::controlBorder());
    // Lies over the finished bezel to tint it. Without interaction the colour is transparent, and
    // drawRounded() returns at once.
    drawRounded(painter, rect, controlRadius, overlayColor(interaction));
}

void drawFieldBezel(QPainter& painter, const QRectF& rect)
{
    drawRounded(painter, rect, controlRadius, Colors::controlBackground(), Colors::controlBorder());
}

void drawPopupPanel(QPainter& painter, const QRect& rect)
{
    const Color border = Colors::popupBackground().blended(0.22, Colors::label());
    // Fills the corners too; popupMask() describes the shape that leaves them out. The background
    // then goes one pixel inside with a radius of 7 - 1 = 6, so that a line of the border colour
    // remains around it.
    painter.fillRect(rect, border.resolved());
    drawRounded(painter, rect.adjusted(1, 1, -1, -1), popupRadius - 1, Colors::popupBackground());
}

// A mask works without a compositor, where a translucent window would have black corners.
QRegion popupMask(const QRect& rect)
{
    QRegion mask;
    // Each step adds a rectangle that is narrower the closer it reaches to the top and bottom
    // edges, and their union has round corners. For y = 0, height is 6.5 and x is 7 - sqrt(49 -
    // 42.25), about 4.4, rounded to 4. The insets from y = 0 on are 4, 3, 2, 1, 0, 0, 0.
    for (int y = 0; y < popupRadius; ++y) {
        const double height = popupRadius - y - 0.5;
        const int x = qRound(popupRadius - std::sqrt(popupRadius * popupRadius - height * height));
        mask += rect.adjusted(x, y, -x, -y);
    }
    return mask;
}

void drawChevron(QPainter& painter, const QPointF& center, Qt::ArrowType direction, const QColor& color, double size)
{
    // The shape points down, and positive angles turn clockwise on the screen, so 90 makes it
    // point left.
    const int angle = direction == Qt::LeftArrow    ? 90
                      : direction == Qt::UpArrow    ? 180
                      : direction == Qt::RightArrow ? 270
                                                    : 0;
    const QPolygonF down({{-0.5, -0.25}, {0, 0.25}, {0.5, -0.25}});
    drawStroke(painter, QTransform::fromTranslate(center.x(), center.y()).rotate(angle).scale(size, size).map(down),
               color, 1.4);
}

void drawCheckMark(QPainter& painter, const QPointF& center, const QColor& color)
{
    drawStroke(painter, QPolygonF({{-3.6, 0.3}, {-1.1, 2.9}, {3.7, -3}}).translated(center), color, 1.7);
}

// The text is shortened before it is measured, so a very long one costs little. A width of 90
// allows 90 * 2 / 3 + 8 = 68 letters; half of them, 34 at three points each, already take 102.
void drawTextLine(QPainter& painter, const QRect& rect, const QString& text, const QColor& color,
                  Qt::TextElideMode elideMode, Qt::Alignment alignment)
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    // No letter is narrower than three points, so either half of this many overfills the room.
    const QString line = singleLine(text, rect.width() * 2 / 3 + 8);
    painter.setPen(color);
    const QString shown = elideMode == Qt::ElideMiddle
                              ? elidedInTheMiddle(QFontMetricsF(painter.font()), line, rect.width())
                              : painter.fontMetrics().elidedText(line, elideMode, rect.width());
    painter.drawText(rect, alignment | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

int textLineWidth(const QFont& font, const QString& text)
{
    // Rounded up, so that a text needing 128.2 counts as 129 and not as fitting into 128.
    return std::ceil(QFontMetricsF(font).horizontalAdvance(singleLine(text)));
}

} // namespace Loom
