/*
 * Builds a row of checkable buttons, one per segment, and turns the user's choice into a signal.
 * The button group holds the selection, and each button's id is its segment's index, so the
 * checked id is the selected index. Clicks and arrow keys both arrive through the group's
 * idToggled, while setSelectedIndex() mutes the group and so stays silent.
 */
#include "SegmentedControl.h"

#include "Button.h"
#include "Font.h"
#include "Layout.h"
#include "TextField.h"
#include "look/Drawing.h"

#include <QButtonGroup>

namespace Loom {
namespace {

class SegmentButton final : public IconButton {
public:
    SegmentButton(const SegmentedControl::Segment& segment, SegmentedControl::Style style)
        : IconButton(segment.symbol, segment.label)
        , _isTab(style == SegmentedControl::Style::Tabs)
    {
        setCheckable(true);
        setFont(Fonts::textStyle(TextStyle::Caption1));
        if (_isTab) {
            setTitle(segment.label);
            setToolTip({});
        }
    }

    // A tab is as wide as its title plus 20, but at least 64: a title 30 wide gives 64, one 70
    // wide gives 90. An icon segment leaves 4 of controlHeight for the layout's margins of 2 above
    // and below.
    QSize sizeHint() const override
    {
        return _isTab ? QSize(std::max(64, textLineWidth(font(), title()) + 20), 50) : QSize(32, controlHeight - 4);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int radius = _isTab ? controlRadius : controlRadius - 2;
        if (isChecked() && !_isTab)
            drawRounded(painter, rect(), radius, Color(Qt::white, QColor(255, 255, 255, 40)));
        else if (isChecked() || (isEnabled() && underMouse()))
            drawRounded(painter, rect(), radius, Colors::hoverOverlay());
        if (hasKeyboardFocus(*this))
            drawFocusRing(painter, rect(), radius);

        // Disabled comes first, so a segment that is both checked and disabled is not blue.
        const Color color = !isEnabled()  ? Colors::disabledText()
                            : isChecked() ? Colors::systemBlue()
                                          : Colors::secondaryLabel();
        const int side = _isTab ? largeSymbolSize : mediumSymbolSize;
        symbol().icon(color).paint(&painter,
                                   QRect((width() - side) / 2, _isTab ? 7 : (height() - side) / 2, side, side));
        // A tab's symbol covers 7 to 27 from the top, so the title starts at 28.
        drawTextLine(painter, rect().adjusted(0, 28, 0, -4), title(), color, Qt::ElideNone, Qt::AlignHCenter);
    }

private:
    bool _isTab;
};

} // namespace

SegmentedControl::SegmentedControl(std::vector<Segment> segments, Style style)
    : _segments(std::move(segments))
    , _buttons(new QButtonGroup(this))
{
    QBoxLayout* layout = Row{}.spacing(2).margins(2).attachTo(this);
    for (int index = 0; index < std::ssize(_segments); ++index) {
        auto* button = new SegmentButton(_segments[index], style);
        _buttons->addButton(button, index);
        layout->addWidget(button);
    }
    // Not the buttons' actions: the arrow keys check a button of the group without clicking it.
    connect(_buttons, &QButtonGroup::idToggled, this, [this](int index, bool isChecked) {
        // A change of selection toggles two buttons, the old one off and the new one on. Without
        // this check each choice would be reported twice.
        if (!isChecked)
            return;
        endEditing(window());
        Q_EMIT segmentSelected(index);
    });
    if (style == Style::Icons)
        setBackgroundConfiguration({Colors::hoverOverlay(), controlRadius});
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSelectedIndex(0);
}

int SegmentedControl::selectedIndex() const
{
    return _buttons->checkedId();
}

void SegmentedControl::setSelectedIndex(int index)
{
    // Blocks the group, not the button, so the previous button is still unchecked but idToggled
    // does not go out.
    const QSignalBlocker blocker(_buttons);
    // An index without a button, such as -1 or 0 in an empty control, leaves the selection as it
    // is.
    if (QAbstractButton* button = _buttons->button(index))
        button->setChecked(true);
}

} // namespace Loom
