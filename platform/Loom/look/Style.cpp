/*
 * Paints Qt's widgets in Loom's look. Qt calls one of the three draw methods of Style, which picks
 * a helper by element, reads the state flags from the option and hands the shape to Drawing or
 * MenuDrawing. What is not handled goes to Fusion, and Fusion comes back through the proxy for the
 * parts of a larger control, so a primitive changed here also changes inside the controls that
 * Fusion puts together. Nothing is kept between calls: the look follows from the option, the
 * widget and the current colours.
 */
#include "Style.h"

#include "Drawing.h"
#include "MenuDrawing.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QStyleOption>

namespace Loom {
namespace {

// Sunken or on wins over hovering, so a checked tool button keeps its pressed look while the mouse
// passes over it. Hovering needs both flags, so a disabled control does not react to the mouse.
Interaction interactionOf(const QStyleOption& option)
{
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        return Interaction::Pressed;
    return option.state.testFlags(QStyle::State_Enabled | QStyle::State_MouseOver) ? Interaction::Hovered
                                                                                   : Interaction::None;
}

// False for an option of another type, so a true result also proves that the option is a
// QStyleOptionButton. A disabled default button looks like a normal one.
bool isDefaultButton(const QStyleOption& option)
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    return button && button->features & QStyleOptionButton::DefaultButton && option.state & QStyle::State_Enabled;
}

QColor glyphColor(const QStyleOption& option)
{
    return option.state & QStyle::State_Enabled ? Colors::secondaryLabel() : Colors::disabledText();
}

// Needs both flags: Qt sets the second one once the keyboard has changed the focus in the window,
// so a click alone brings up no ring.
void drawKeyboardFocus(QPainter& painter, const QStyleOption& option, double radius = controlRadius)
{
    if (option.state.testFlags(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange))
        drawFocusRing(painter, option.rect, radius);
}

// A field shows its ring however it got the focus, because the user has to see where typing goes.
void drawField(QPainter& painter, const QStyleOption& option)
{
    drawFieldBezel(painter, option.rect);
    if (option.state & QStyle::State_HasFocus)
        drawFocusRing(painter, option.rect);
}

void drawLineEdit(QPainter& painter, const QStyleOption& option, const QWidget* widget)
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
    // The editor inside a spin box or a combo box paints no background, since its parent has
    // already drawn the bezel that shows behind it. Without a widget or a parent the casts give
    // null, and the background is filled.
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (frame && frame->lineWidth > 0)
        drawField(painter, option);
    else if (!qobject_cast<const QAbstractSpinBox*>(parent) && !qobject_cast<const QComboBox*>(parent))
        painter.fillRect(option.rect, option.palette.base());
}

void drawCheckBox(QPainter& painter, const QStyleOption& option)
{
    const bool isOn = option.state & QStyle::State_On;
    // A disabled box that is on keeps the plain face and shows its check mark in the disabled
    // colour, so it can still be told from one that is off.
    const bool isFilled = isOn && option.state & QStyle::State_Enabled;
    if (isFilled)
        drawRounded(painter, option.rect, 4, Colors::accent());
    else
        drawRounded(painter, option.rect, 4, Colors::buttonBackground(), Colors::label().withAlpha(0.3));
    if (isOn)
        drawCheckMark(painter, QRectF(option.rect).center(),
                      isFilled ? Colors::selectedText() : Colors::disabledText());
    drawKeyboardFocus(painter, option, 4);
}

void drawBar(QPainter& painter, const QRect& rect, const Color& background)
{
    painter.fillRect(rect, background.resolved());
    // QRect::bottom() is the last row inside, so the line covers the bar's own edge: row 23 of a
    // bar of 24 from 0.
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, Colors::separator().resolved());
}

void drawScrollBarSlider(QPainter& painter, const QStyleOption& option, const QRect& slider)
{
    const bool isActive = interactionOf(option) != Interaction::None;
    // The thumb grows by 1 on each side when the bar is hovered or pressed. In a bar 12 wide it
    // goes from 6 to 8, and half of that as the radius makes its ends round.
    const int inset = isActive ? 2 : 3;
    const QRect thumb = slider.adjusted(inset, inset, -inset, -inset);
    drawRounded(painter, thumb, std::min(thumb.width(), thumb.height()) / 2.0,
                Colors::label().withAlpha(isActive ? 0.45 : 0.25));
}

} // namespace

// Fusion is the base that receives the cases left to QProxyStyle.
Style::Style()
    : QProxyStyle("Fusion")
{}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const
{
    const QRect& rect = option->rect;
    // Taken from QRectF, because the centre of a QRect is rounded to a whole pixel and would put
    // the chevrons off the middle.
    const QPointF center = QRectF(rect).center();
    switch (element) {
    case PE_PanelButtonCommand:
        drawPushBezel(*painter, rect, isDefaultButton(*option) ? Prominence::Default : Prominence::Normal,
                      interactionOf(*option));
        return drawKeyboardFocus(*painter, *option);
    case PE_PanelButtonTool:
        drawRounded(*painter, rect, controlRadius, overlayColor(interactionOf(*option)));
        return drawKeyboardFocus(*painter, *option);
    case PE_PanelLineEdit:
        return drawLineEdit(*painter, *option, widget);
    case PE_IndicatorCheckBox:
        return drawCheckBox(*painter, *option);
    case PE_IndicatorArrowDown:
        return drawChevron(*painter, center, Qt::DownArrow, glyphColor(*option));
    case PE_IndicatorArrowUp:
        return drawChevron(*painter, center, Qt::UpArrow, glyphColor(*option));
    case PE_IndicatorHeaderArrow:
        // QHeaderView passes SortDown for ascending order, so that order gets the chevron that
        // points up.
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option))
            drawChevron(*painter, center,
                        header->sortIndicator == QStyleOptionHeader::SortDown ? Qt::UpArrow : Qt::DownArrow,
                        glyphColor(*option));
        return;
    case PE_IndicatorToolBarSeparator:
        return painter->fillRect(int(center.x()), rect.top() + 4, 1, rect.height() - 8, Colors::separator().resolved());
    case PE_PanelMenu:
        return drawPopupPanel(*painter, rect);
    case PE_PanelTipLabel:
        return drawRounded(*painter, rect, 0, Colors::popupBackground(), Colors::controlBorder());
    case PE_Frame:
        return drawRounded(*painter, rect, 0, Qt::transparent, Colors::separator());
    // These stay empty on purpose: focus has its own ring, and drawPopupPanel() covers the whole
    // face of a menu.
    case PE_FrameFocusRect:
    case PE_FrameMenu:
    case PE_PanelScrollAreaCorner:
    case PE_IndicatorToolBarHandle:
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void Style::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                        const QWidget* widget) const
{
    // Null for other kinds of options, which then go on to the switch below.
    const auto* menuItem = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && menuItem)
        return drawMenuItem(*painter, *menuItem);
    if (element == CE_MenuBarItem && menuItem)
        return drawMenuBarItem(*painter, *menuItem);
    if (element == CE_PushButtonLabel && isDefaultButton(*option)) {
        // The text has to be readable on the bezel of a default button. The option is const, so a
        // copy carries the changed palette, and Fusion still lays out the icon and the text. The
        // static_cast rests on isDefaultButton() having checked the type.
        auto button = *static_cast<const QStyleOptionButton*>(option);
        button.palette.setColor(QPalette::ButtonText, Colors::selectedText());
        return QProxyStyle::drawControl(element, &button, painter, widget);
    }

    switch (element) {
    case CE_ToolBar:
        return drawBar(*painter, option->rect, Colors::windowBackground());
    case CE_HeaderSection:
    case CE_HeaderEmptyArea:
        return drawBar(*painter, option->rect, Colors::controlBackground());
    case CE_Splitter:
        return painter->fillRect(option->rect, Colors::separator().resolved());
    case CE_MenuBarEmptyArea:
    case CE_MenuEmptyArea:
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                               const QWidget* widget) const
{
    // Goes through the class's own subControlRect(), so the parts are painted where Qt looks for
    // them under the mouse.
    const auto rectOf = [&](SubControl part) { return subControlRect(control, option, part, widget); };
    // The shift moves a chevron down when positive. The spin box uses 1 for up and -1 for down,
    // which brings its two chevrons closer together.
    const auto drawArrow = [&](SubControl part, Qt::ArrowType direction, int shift) {
        drawChevron(*painter, QRectF(rectOf(part)).center() + QPointF(-1, shift), direction, glyphColor(*option), 6);
    };

    switch (control) {
    case CC_ScrollBar:
        // The slider is all that is painted; the groove shows whatever lies behind the bar.
        return drawScrollBarSlider(*painter, *option, rectOf(SC_ScrollBarSlider));
    case CC_ComboBox:
        drawPushBezel(*painter, option->rect, Prominence::Normal, interactionOf(*option));
        drawArrow(SC_ComboBoxArrow, Qt::DownArrow, 0);
        return drawKeyboardFocus(*painter, *option);
    case CC_SpinBox:
        // The bezel comes first, since the chevrons lie on top of it.
        drawField(*painter, *option);
        drawArrow(SC_SpinBoxUp, Qt::UpArrow, 1);
        return drawArrow(SC_SpinBoxDown, Qt::DownArrow, -1);
    default:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

} // namespace Loom
