/*
 * Paints and measures the text and button cells. Each paint() works from the rect and state it is
 * given and keeps nothing between calls, so one content can serve many cells. The painting and the
 * size hints share the same constants and helpers: a gap or font changed in one place must stay
 * matched in the other, or text is cut off or sits off centre. Lower-priority text goes through
 * quietColor(), which lets the selection override its own colour.
 */
#include "CellContent.h"

#include "look/Drawing.h"

namespace Loom {
namespace {

constexpr int iconGap = 7;
constexpr int lineGap = 3;
constexpr int buttonPadding = 5;
constexpr int chevronWidth = 12;

QFont subtitleFont()
{
    return Fonts::textStyle(TextStyle::Caption1);
}

QColor quietColor(const Color& color, const CellState& state)
{
    return state.isEmphasized ? Colors::selectedText().withAlpha(0.75) : color;
}

int subtitlesHeight(const TextCell& cell)
{
    return cell.subtitles.empty() ? 0 : std::ssize(cell.subtitles) * (QFontMetrics(subtitleFont()).height() + lineGap);
}

} // namespace

void TextCell::paint(QPainter& painter, const QRect& rect, const CellState& state) const
{
    QRect line = rect;
    if (!icon.isNull()) {
        icon.paint(&painter, QRect(rect.left(), rect.top() + (rect.height() - iconSize) / 2, iconSize, iconSize),
                   Qt::AlignCenter, state.isEmphasized ? QIcon::Selected : QIcon::Normal);
        line.setLeft(rect.left() + iconSize + iconGap);
    }

    painter.setFont(font);
    line.setHeight(painter.fontMetrics().height());
    // Centres the text and its subtitles as one block. In a rect 50 high, a line of 16 with 32 of
    // subtitles starts (50 - 48) / 2 = 1 below the top.
    line.moveTop(rect.top() + (rect.height() - line.height() - subtitlesHeight(*this)) / 2);
    if (text.isEmpty())
        drawTextLine(painter, line, placeholder, quietColor(Colors::placeholderText(), state), elideMode, alignment);
    else
        drawTextLine(painter, line, text, state.isEmphasized ? Colors::selectedText() : textColor, elideMode,
                     alignment);

    for (const QString& subtitle : subtitles) {
        painter.setFont(subtitleFont());
        // QRect::bottom() is the last row inside the rect, hence the + 1 before the gap. The font
        // must be set first, since the height comes from the painter's metrics.
        line = QRect(line.left(), line.bottom() + 1 + lineGap, line.width(), painter.fontMetrics().height());
        drawTextLine(painter, line, subtitle, quietColor(Colors::secondaryLabel(), state), elideMode, alignment);
    }
}

QSize TextCell::sizeHint() const
{
    QSize size(textLineWidth(font, text.isEmpty() ? placeholder : text),
               QFontMetrics(font).height() + subtitlesHeight(*this));
    for (const QString& subtitle : subtitles)
        size.setWidth(std::max(size.width(), textLineWidth(subtitleFont(), subtitle)));
    // An icon of 16 adds 16 + 7 = 23 to the width, the same shift that paint() gives the text.
    return icon.isNull() ? size : QSize(size.width() + iconSize + iconGap, std::max(size.height(), iconSize));
}

QString TextCell::displayText() const
{
    QString lines = text.isEmpty() ? placeholder : text;
    for (const QString& subtitle : subtitles)
        lines += u'\n' + subtitle;
    return lines;
}

void ButtonCell::paint(QPainter& painter, const QRect& rect, const CellState& state) const
{
    // The button is only as wide as its title and chevron, and shrinks with a narrower cell.
    const QRect bezel(rect.left(), rect.top(), std::min(rect.width(), sizeHint().width()), rect.height());
    if (state.isHovered) {
        // Reaches 5 past the button on both sides. sizeHint() leaves that out, so the title lines
        // up with the text of other cells.
        drawRounded(painter, bezel.adjusted(-buttonPadding, 3, buttonPadding, -3), controlRadius - 1,
                    state.isEmphasized ? Colors::selectedText().withAlpha(0.2) : Colors::pressedOverlay());
    }
    painter.setFont(_font);
    drawTextLine(painter, bezel.adjusted(0, 0, -chevronWidth, 0), title,
                 state.isEmphasized ? Colors::selectedText() : titleColor, Qt::ElideRight);
    drawChevron(painter, QPointF(bezel.right() - 2, QRectF(bezel).center().y()), Qt::RightArrow,
                quietColor(Colors::placeholderText(), state));
}

QSize ButtonCell::sizeHint() const
{
    return {textLineWidth(_font, title) + chevronWidth, QFontMetrics(_font).height()};
}

} // namespace Loom
