/*
 * Measures and paints the items of menus and menu bars from the options that Qt fills in. A menu
 * row is a set of columns from left to right: padding, an optional check mark, an optional icon,
 * the title, and the shortcut at the right edge. Measuring and painting share the same column
 * constants, so a changed width has to suit both. Title and shortcut arrive as one string with a
 * tab between them.
 */
#include "MenuDrawing.h"

#include "Drawing.h"

#include <Loom/Symbol.h>

namespace Loom {
namespace {

constexpr int padding = 9;
constexpr int checkColumnWidth = 16;
constexpr int iconColumnWidth = mediumSymbolSize + 6;
// The mnemonic flags take the ampersand out of a title without underlining the letter after it.
constexpr int titleFlags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextHideMnemonic | Qt::TextShowMnemonic;

int iconStart(const QStyleOptionMenuItem& item)
{
    return padding + (item.menuHasCheckableItems ? checkColumnWidth : 0);
}

int titleStart(const QStyleOptionMenuItem& item)
{
    return iconStart(item) + (item.maxIconWidth > 0 ? iconColumnWidth : 0);
}

} // namespace

QSize menuItemSize(const QStyleOptionMenuItem& item, const QSize& titleSize)
{
    if (item.menuItemType == QStyleOptionMenuItem::Separator)
        return {1, 9}; // A menu leaves out an item without width.
    // The menu tells the items above the first one with an icon nothing of it, so every item keeps room for one.
    const int roomBeforeShortcut = item.text.contains(u'\t') ? 16 : 0;
    return {std::max(120, iconStart(item) + iconColumnWidth + titleSize.width() + roomBeforeShortcut + 2 * padding),
            24};
}

void drawMenuItem(QPainter& painter, const QStyleOptionMenuItem& item)
{
    const QRect& rect = item.rect;
    // QRectF gives the true middle where QRect would round: a row of 24 from 0 has it at 12, not
    // 11. A separator of 9 gets its line on row 4, with four rows on either side.
    const double middle = QRectF(rect).center().y();
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        painter.fillRect(rect.left() + padding, int(middle), rect.width() - 2 * padding, 1,
                         Colors::controlBorder().resolved());
        return;
    }

    const bool isEnabled = item.state & QStyle::State_Enabled;
    // A disabled item gets no highlight, even when the menu has it selected.
    const bool isSelected = isEnabled && item.state & QStyle::State_Selected;
    const QColor color = isSelected ? Colors::selectedText() : isEnabled ? Colors::label() : Colors::disabledText();
    if (isSelected)
        drawRounded(painter, rect, 4, Colors::accent());
    if (item.checked)
        drawCheckMark(painter, {rect.left() + padding + 4.0, middle}, color);
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        drawChevron(painter, {rect.right() - padding - 1.0, middle}, Qt::RightArrow, color);
    item.icon.paint(&painter, QRect(rect.left() + iconStart(item), rect.top(), mediumSymbolSize, rect.height()),
                    Qt::AlignCenter,
                    isSelected  ? QIcon::Selected
                    : isEnabled ? QIcon::Normal
                                : QIcon::Disabled);

    // Title and shortcut share this rectangle, one flush left and the other flush right. The 16
    // that menuItemSize() adds for a tab keeps them apart.
    const QRect textRect = rect.adjusted(titleStart(item), 0, -padding, 0);
    painter.save();
    painter.setFont(item.font);
    painter.setPen(color);
    painter.drawText(textRect, titleFlags | Qt::AlignLeft, item.text.section(u'\t', 0, 0));
    // On the highlight and in a disabled item, the shortcut keeps the title's colour.
    if (isEnabled && !isSelected)
        painter.setPen(Colors::secondaryLabel().resolved());
    painter.drawText(textRect, titleFlags | Qt::AlignRight, item.text.section(u'\t', 1));
    painter.restore();
}

void drawMenuBarItem(QPainter& painter, const QStyleOptionMenuItem& item)
{
    if (item.state & QStyle::State_Selected)
        drawRounded(painter, item.rect, 5,
                    overlayColor(item.state & QStyle::State_Sunken ? Interaction::Pressed : Interaction::Hovered));
    painter.setPen((item.state & QStyle::State_Enabled ? Colors::label() : Colors::disabledText()).resolved());
    painter.drawText(item.rect, titleFlags | Qt::AlignHCenter, item.text);
}

} // namespace Loom
