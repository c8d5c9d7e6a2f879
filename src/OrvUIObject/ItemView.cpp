/*
 * Builds a row out of overlaid views and drives its hover, marks and utilities button. The
 * constructor lays out the views, then makes the control and fills it; later data arrives through
 * setConfiguration(), which calls applyProperty() and applyMarks(). Pointer events and
 * setHovered() lead to updateHover(). While the utilities are open, _showsUtils keeps leave events
 * from ending the hover, until the dismissed callback checks where the pointer is.
 */
#include "ItemView.h"

#include "FadingButton.h"
#include "PropertyNameLabel.h"
#include "TypeIcon.h"

#include <Loom/Bundle.h>
#include <Loom/ItemIdentifier.h>
#include <Loom/Layout.h>
#include <Loom/Separator.h>

#include <QCursor>

namespace OrvUIObject {

namespace {

constexpr int margin = 10;
constexpr int typeIconMargin = 9;
constexpr int buttonSide = 20;
/// How far a control reaches out on both sides, so that its text, and not its border, lines up with the name.
constexpr int controlOverhang = 6;

Loom::View* makeColoredView(const QString& colorName)
{
    // Made on the first call and shared by all rows.
    static const Loom::Bundle bundle("OrvUIObject");
    return new Loom::View({.backgroundColor = bundle.color(colorName)});
}

void styleButton(Loom::IconButton& button, const Loom::Color& tint)
{
    button.setSymbol(button.symbol(), tint);
    button.setBezel(Loom::Button::Bezel::None);
    button.setFixedSize(buttonSide, buttonSide);
    auto policy = button.sizePolicy();
    // A hidden button keeps its space, so the rest of the row does not shift when applyMarks()
    // shows or hides the errors button.
    policy.setRetainSizeWhenHidden(true);
    button.setSizePolicy(policy);
}

} // namespace

ItemView::ItemView(Configuration initialConfiguration)
    : _configuration(std::move(initialConfiguration))
    , _backgroundView(new BackgroundView)
    , _hoverView(makeColoredView("item_view/hover_background_color"))
    , _typeIcon(new TypeIcon)
    , _label(new PropertyNameLabel)
    , _controlGuide(Loom::Row{}.makeView())
    , _errorsButton(new Loom::IconButton("exclamationmark.circle.fill", "Validation Errors"))
    , _utilsButton(new FadingButton("ellipsis.circle.fill", "Utilities", [this] { showUtils(); }))
{
    _controlGuide->setObjectName(Loom::identifierPrefix + ".orv.objectview.itemview.controlguide");
    connect(_errorsButton, &Loom::Button::actionTriggered, this,
            [this] { Q_EMIT errorsRequested(_configuration.item.errors(), _errorsButton); });
    styleButton(*_errorsButton, Loom::Colors::systemRed());
    styleButton(*_utilsButton, Loom::Colors::systemBlue());

    layOut();
    replaceControl();
    // Needs the control that replaceControl() has just made.
    applyItem();
    updateHover();
}

ItemView::ItemView(Item initialItem)
    : ItemView(Configuration{.item = std::move(initialItem)})
{}

void ItemView::layOut()
{
    using Loom::aligned;
    using Loom::Column;
    using Loom::mediumSymbolSize;
    using Loom::ovLayout;
    using Loom::Row;
    using Loom::Separator;
    using Loom::space;
    using Loom::stretched;
    using Loom::systemSpacing;
    auto* typeColumn = makeColoredView("item_view/type_background_color");
    typeColumn->setFixedWidth(mediumSymbolSize + 2 * typeIconMargin);
    ovLayout(_typeIcon, typeColumn, {}, {});

    // The column starts at 10 - 6 = 4, where the control's border goes. The name is pushed in by
    // another 6, to 10, which is also where the control's text begins.
    auto* content =
        Row{
            typeColumn,
            new Separator(Qt::Vertical),
            stretched(Column{Row{space(controlOverhang), _label}.spacing(0), _controlGuide}.spacing(5).margins(
                {margin - controlOverhang, margin, systemSpacing - controlOverhang, margin})),
            aligned(_errorsButton, Qt::AlignVCenter),
            aligned(_utilsButton, Qt::AlignVCenter),
            space(margin),
        }
            .spacing(0)
            .makeView();

    // The lowest pixel line stays free for the separator, so neither a tint nor the content covers
    // it.
    const QMargins aboveSeparator(0, 0, 0, 1);
    ovLayout(_backgroundView, this, aboveSeparator);
    ovLayout(_hoverView, this, aboveSeparator);
    ovLayout(content, this, aboveSeparator);
    ovLayout(new Separator, this, {}, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
}

// ObjectContentView::updateTabOrder() links the views in this order. Ask again after each new
// configuration, since replaceControl() may have put another widget in _control.
std::vector<QWidget*> ItemView::keyViews() const
{
    return {_control, _errorsButton, _utilsButton};
}

void ItemView::applyProperty()
{
    const auto* property = _configuration.item.property();
    _typeIcon->setProperty(property);
    _label->setProperty(property);
    _control->setAccessibleName(property->name());
    _errorsButton->setAccessibleDescription(property->name());
    _utilsButton->setAccessibleDescription(property->name());
}

void ItemView::applyMarks()
{
    const Item& item = _configuration.item;
    const auto* attributeItem = item.attribute();
    _errorsButton->setHidden(item.errors().empty());
    _backgroundView->setHasErrors(!item.errors().empty());
    // Relations and fetched properties carry no such flag, so they clear a mark left by an earlier
    // attribute.
    _backgroundView->setHasValueChange(attributeItem && attributeItem->isChanged);
}

void ItemView::setHoverDetectionEnabled(bool isEnabled)
{
    _isHoverDetectionEnabled = isEnabled;
    // With detection off, leaveEvent() would no longer clear the hover, so it is cleared here.
    // Switching detection on does not look for the pointer; the next enter event does the work.
    if (!isEnabled)
        setHovered(false);
}

void ItemView::setHovered(bool isHovered)
{
    _isHovered = isHovered;
    updateHover();
}

void ItemView::enterEvent(QEnterEvent*)
{
    if (_isHoverDetectionEnabled)
        setHovered(true);
}

void ItemView::leaveEvent(QEvent*)
{
    if (_isHoverDetectionEnabled && !_showsUtils)
        setHovered(false);
}

void ItemView::updateHover()
{
    _utilsButton->setRevealed(_isHovered);
    // The button is revealed on hover even for a property without utilities, where applyItem() has
    // disabled it. The hover background shows only if there are some.
    _hoverView->setVisible(_isHovered && _configuration.item.hasUtils());
}

void ItemView::showUtils()
{
    // Comes before the signal, since a receiver may call the callback at once and its false must
    // be the last word.
    setShowsUtils(true);
    // The callback may outlive the row, for instance when new rows replace it while the utilities
    // are open. The QPointer is null by then, and the call does nothing.
    Q_EMIT utilsRequested(_configuration.item.property(), _utilsButton, [row = QPointer(this)] {
        if (row)
            row->setShowsUtils(false);
    });
}

void ItemView::setShowsUtils(bool showsUtils)
{
    _showsUtils = showsUtils;
    if (!_isHoverDetectionEnabled)
        return;
    // The utilities hold the pointer while they show, so no event tells whether it has left the row.
    _hoverView->setVisible(showsUtils);
    // The pointer's present place decides, in the row's own coordinates.
    _utilsButton->setRevealed(rect().contains(mapFromGlobal(QCursor::pos())));
}

} // namespace OrvUIObject
