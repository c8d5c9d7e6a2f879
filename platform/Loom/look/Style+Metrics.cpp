/*
 * Answers Qt's questions about sizes, positions, behaviour and standard icons, while the painting
 * is done elsewhere in the class. Each override settles the cases that Loom wants different and
 * passes the others to Fusion through QProxyStyle. The rectangles returned here also steer the
 * painting and Qt's hit tests, so what the user sees and what reacts to the mouse move together.
 * Text gets its side room in two places, for framed line edits and for the edit fields of spin and
 * combo boxes.
 */
#include "Drawing.h"
#include "MenuDrawing.h"
#include "Style.h"

#include <Loom/OutlineView.h>
#include <Loom/Symbol.h>
#include <Loom/TableRow.h>

#include <QStyleOption>

namespace Loom {
namespace {

constexpr int shortestScrollBarSlider = 32;

/// A scroll bar has no arrows: the slider has its whole length.
QRect scrollBarRect(const QStyleOptionSlider& bar, QStyle::SubControl subControl)
{
    const bool isHorizontal = bar.orientation == Qt::Horizontal;
    const int length = isHorizontal ? bar.rect.width() : bar.rect.height();
    // Counted in 64 bits, because the distance between two int limits can exceed an int. It is 0
    // when the limits are equal and there is no page step; the slider then fills the bar instead
    // of dividing by zero.
    const qint64 total = qint64(bar.maximum) - bar.minimum + bar.pageStep;
    const int share = total > 0 ? qint64(length) * bar.pageStep / total : length;
    // The minimum keeps the slider easy to grab, and the outer limit keeps it inside a very short
    // bar. With a length of 200, values 0 to 900 and a page step of 100, the share is 20, so the
    // slider gets 32. It can then travel 168, and position 450 puts it at 84 to 116.
    const int slider = std::min(length, std::max(share, shortestScrollBarSlider));
    const int start =
        QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - slider, bar.upsideDown);
    // From is included and to is not, so the page areas and the slider meet without a gap or an
    // overlap.
    const auto span = [&](int from, int to) {
        return isHorizontal ? QRect(from, 0, to - from, bar.rect.height())
                            : QRect(0, from, bar.rect.width(), to - from);
    };

    switch (subControl) {
    case QStyle::SC_ScrollBarGroove:
        return span(0, length);
    case QStyle::SC_ScrollBarSubPage:
        return span(0, start);
    case QStyle::SC_ScrollBarSlider:
        return span(start, start + slider);
    case QStyle::SC_ScrollBarAddPage:
        return span(start + slider, length);
    default:
        return {};
    }
}

} // namespace

int Style::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_SplitterWidth:
        return 1;
    // The slider is painted 2 or 3 inside this on each side, which leaves a thumb 8 or 6 thick.
    case PM_ScrollBarExtent:
        return 12;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ButtonIconSize:
    case PM_SmallIconSize:
    case PM_ToolBarIconSize:
        return mediumSymbolSize;
    case PM_CheckBoxLabelSpacing:
    case PM_ToolBarItemMargin:
        return 7;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_ToolBarItemSpacing:
    case PM_ToolTipLabelFrameWidth:
    case PM_MenuBarHMargin:
        return 5;
    case PM_MenuBarVMargin:
        return 2;
    case PM_MenuPanelWidth:
    case PM_MenuBarPanelWidth:
    case PM_MenuBarItemSpacing:
    case PM_ToolBarFrameWidth:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* result) const
{
    switch (hint) {
    case SH_Menu_Mask:
        // The result may be absent or of another kind, and the cast then gives null.
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(result))
            mask->region = popupMask(option->rect);
        return true;
    case SH_Menu_Scrollable:
        return true;
    case SH_UnderlineShortcut:
    case SH_EtchDisabledText:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_ComboBox_Popup:
    case SH_ToolBar_Movable:
    case SH_ItemView_ActivateItemOnSingleClick:
        return false;
    default:
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
}

QSize Style::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                              const QWidget* widget) const
{
    // Asked for first, since Fusion's size already includes its own margins. Text controls get 8
    // more in width and one common height: 70 by 22 becomes 78 by 26.
    const QSize usual = QProxyStyle::sizeFromContents(type, option, size, widget);
    switch (type) {
    case CT_PushButton:
    case CT_LineEdit:
    case CT_ComboBox:
    case CT_SpinBox:
        return {usual.width() + 8, controlHeight};
    case CT_ToolButton:
        return usual.expandedTo({controlHeight + 2, controlHeight});
    case CT_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
            return menuItemSize(*item, size);
        return usual;
    case CT_MenuBarItem:
        // An empty size must stay empty, or an item without content would still take up 18 in the
        // bar.
        return size.isEmpty() ? size : QSize(size.width() + 18, 24);
    default:
        return usual;
    }
}

QRect Style::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const QRect usual = QProxyStyle::subElementRect(element, option, widget);
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // The same test for a frame as in drawLineEdit(). The frameless editor inside a spin box is
    // left alone here, because subControlRect() has already moved it.
    if (element == SE_LineEditContents && frame && frame->lineWidth > 0)
        return usual.adjusted(3, 0, -3, 0);
    // An outline paints its rows inset, their chevrons included.
    if (element == SE_TreeViewDisclosureItem && dynamic_cast<const OutlineView*>(widget))
        return usual.adjusted(TableRow::inset, 0, TableRow::inset + 4, 0);
    return usual;
}

QRect Style::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                            const QWidget* widget) const
{
    // Nothing of Fusion's scroll bar geometry is used, since it would leave room for arrows.
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option); bar && control == CC_ScrollBar)
        return scrollBarRect(*bar, subControl);
    const QRect usual = QProxyStyle::subControlRect(control, option, subControl, widget);
    const bool isEditField = (control == CC_SpinBox && subControl == SC_SpinBoxEditField)
                             || (control == CC_ComboBox && subControl == SC_ComboBoxEditField);
    // Moves the left edge alone, so the text starts 3 further in and still ends where the buttons
    // begin.
    return isEditField ? usual.adjusted(3, 0, 0, 0) : usual;
}

QIcon Style::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    struct Replacement {
        StandardPixmap standard;
        Symbol symbol;
    };
    static constexpr Replacement symbols[] = {
        {SP_LineEditClearButton, "xmark.circle.fill"}, {SP_ArrowBack, "chevron.backward"},
        {SP_ArrowForward, "chevron.forward"},          {SP_FileDialogToParent, "chevron.up"},
        {SP_FileDialogNewFolder, "folder.badge.plus"}, {SP_FileDialogListView, "square.grid.2x2"},
        {SP_FileDialogDetailedView, "list.bullet"},
    };
    // An icon that is not in the table falls through to Fusion's.
    for (const auto& [standard, symbol] : symbols) {
        if (standard == icon)
            return symbol.icon(Colors::secondaryLabel());
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace Loom
