/*
 * Measures and draws plain text itself, on one line or wrapped. sizeHint(), heightForWidth() and
 * paintEvent() share shownText() and, for a wrapping label, each lay the text out anew with
 * WrappedText, so that measuring and drawing agree for the same width. Setters that can change the
 * size call updateGeometry() so that the parent's layout asks again.
 */
#include "Label.h"

#include "PlainText.h"
#include "look/Drawing.h"

#include <QHelpEvent>
#include <QTextLayout>
#include <QToolTip>

#include <cmath>

namespace Loom {
namespace {

/// Unlike QLabel's own wrapping, this also breaks a word that is wider than the line, such as a path.
class WrappedText {
public:
    // QTextLayout breaks lines at a LineSeparator, not at a newline character.
    WrappedText(QString text, const QLabel& label, int width)
        : _layout(text.replace(u'\n', QChar::LineSeparator), label.font())
    {
        QTextOption option(label.alignment() & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        _layout.setTextOption(option);
        _layout.beginLayout();
        // Each line starts at the height gathered so far and adds the font's height plus one. With
        // a font 16 high, three lines start at 0, 17 and 34 and the text is 51 high.
        for (QTextLine line = _layout.createLine(); line.isValid(); line = _layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, _size.height()));
            _size = {std::max<int>(_size.width(), std::ceil(line.naturalTextWidth())),
                     _size.height() + label.fontMetrics().height() + 1};
        }
        _layout.endLayout();
    }

    QSize size() const { return _size; }
    void draw(QPainter& painter, const QPoint& position) const { _layout.draw(&painter, position); }

private:
    QTextLayout _layout;
    QSize _size{0, 0};
};

} // namespace

Label::Label(const QString& text, const QFont& font)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFont(font);
    setText(text);
}

Label* Label::wrapping(const QString& text, const QFont& font)
{
    auto* label = new Label(text, font);
    label->setWordWrap(true);
    return label;
}

void Label::setTextColor(const Color& color)
{
    _textColor = color;
    update();
}

void Label::setElideMode(Qt::TextElideMode mode)
{
    _elideMode = mode;
    updateGeometry();
    update();
}

void Label::setPlaceholder(const QString& placeholder)
{
    _placeholder = placeholder;
    updateGeometry();
    update();
}

void Label::setPreferredMaxLayoutWidth(int width)
{
    _preferredMaxLayoutWidth = width;
    updateGeometry();
}

QSize Label::sizeHint() const
{
    const QSize size = wordWrap() ? WrappedText(shownText(), *this, _preferredMaxLayoutWidth).size()
                                  : QSize(textLineWidth(font(), shownText()), fontMetrics().height());
    return size.grownBy(contentsMargins());
}

QSize Label::minimumSizeHint() const
{
    const QSize whole = sizeHint();
    // A wrapping label may shrink to 100 wide and one line high, or to its hint where that is
    // smaller; its real height comes from heightForWidth().
    if (wordWrap())
        return whole.boundedTo(QSize(100, fontMetrics().height()).grownBy(contentsMargins()));
    // An eliding label may shrink to 20 wide, and a shorter text keeps its own width.
    return _elideMode == Qt::ElideNone ? whole : QSize(std::min(whole.width(), 20), whole.height());
}

int Label::heightForWidth(int width) const
{
    // In Qt, -1 means that the height does not depend on the width.
    if (!wordWrap())
        return -1;
    const QMargins margins = contentsMargins();
    return WrappedText(shownText(), *this, width - margins.left() - margins.right()).size().grownBy(margins).height();
}

bool Label::event(QEvent* event)
{
    // Steps in only when no tool tip was set and the line is cut off, as with a hint of 180 in a
    // width of 120. Other events go on to QLabel.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && !wordWrap() && sizeHint().width() > width()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), plainToolTip(shownText()), this);
        return true;
    }
    return QLabel::event(event);
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect rect = contentsRect();
    // Disabled wins over the placeholder's colour, and that over the text colour.
    const QColor color = !isEnabled()       ? Colors::disabledText()
                         : text().isEmpty() ? Colors::placeholderText()
                                            : _textColor;
    if (!wordWrap())
        return drawTextLine(painter, rect, shownText(), color, _elideMode, alignment() & Qt::AlignHorizontal_Mask);

    const WrappedText wrapped(shownText(), *this, rect.width());
    // Half the spare height goes above a vertically centred text: 51 in a height of 71 starts 10
    // down. Text too tall for its room starts at the top, so its first line stays visible.
    const int spare = alignment() & Qt::AlignVCenter ? std::max(0, rect.height() - wrapped.size().height()) : 0;
    painter.setPen(color);
    wrapped.draw(painter, rect.topLeft() + QPoint(0, spare / 2));
}

QString Label::shownText() const
{
    return text().isEmpty() ? _placeholder : text();
}

} // namespace Loom
