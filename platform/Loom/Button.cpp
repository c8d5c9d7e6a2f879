/*
 * Draws and sizes a push button itself, while QPushButton supplies the click, focus and key
 * handling. A click reaches act(), which first settles any pending edit in the window and then
 * opens the menu or emits actionTriggered(). Setters that affect the size go through
 * updateShape(), the purely visual ones just repaint. sizeHint() and paintEvent() share the same
 * padding, icon and chevron widths, so a change to one must be matched in the other.
 * pressButtonForKey() lets a window route Return and Escape to its buttons by role.
 */
#include "Button.h"

#include "Font.h"
#include "PlainText.h"
#include "TextField.h"
#include "look/Drawing.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace Loom {
namespace {

constexpr int iconGap = 6;
/// The chevron and the gap before it.
constexpr int chevronWidth = 12;
constexpr int narrowestTitledButton = 72;

} // namespace

Button::Button(const QString& title, Action action)
    : Button(title, {}, std::move(action))
{}

Button::Button(const QString& title, const QIcon& image, Action action)
{
    // An empty std::function is not connected, since calling one throws.
    if (action)
        connect(this, &Button::actionTriggered, this, std::move(action));
    setTitle(title);
    setIcon(image);
    setIconSize({mediumSymbolSize, mediumSymbolSize});
    setAutoDefault(false);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // The action hangs on actionTriggered() and not on clicked(), so that it runs after act() has
    // ended the edit.
    connect(this, &QPushButton::clicked, this, &Button::act);
}

// The title is kept as given for measuring and painting; QPushButton gets the form that
// plainTitle() returns.
void Button::setTitle(const QString& title)
{
    _title = title;
    setText(plainTitle(title));
}

void Button::setTitleColor(std::optional<Color> color)
{
    _titleColor = color;
    update();
}

void Button::setTitleAlignment(Qt::Alignment alignment)
{
    _titleAlignment = alignment;
    updateShape();
}

void Button::setElideMode(Qt::TextElideMode mode)
{
    _elideMode = mode;
    // Minimum makes the size hint a lower bound for layouts, while Preferred lets them shrink the
    // button down to minimumSizeHint().
    setSizePolicy(mode == Qt::ElideNone ? QSizePolicy::Minimum : QSizePolicy::Preferred, QSizePolicy::Fixed);
    updateShape();
}

void Button::setBezel(Bezel bezel)
{
    _bezel = bezel;
    updateShape();
}

void Button::setTintColor(std::optional<Color> color)
{
    _tintColor = color;
    update();
}

void Button::setControlSize(ControlSize size)
{
    _controlSize = size;
    setFont(Fonts::textStyle(size == ControlSize::Small ? TextStyle::Caption1 : TextStyle::Body));
    updateShape();
}

void Button::setRole(Role role)
{
    _role = role;
    setDefault(role == Role::Default);
    update();
}

void Button::setMenu(QMenu* menu)
{
    // The menu is kept here and not handed to QPushButton, whose own handling would open it. The
    // QPointer becomes null if the menu is destroyed elsewhere.
    _menu = menu;
    updateShape();
    if (!menu)
        return;
    // A click on the button closes its menu, and must not open it again.
    menu->setAttribute(Qt::WA_NoMouseReplay);
    // paintBezel() shows the button pressed while the menu is visible, so it must repaint once the
    // menu goes. update() only schedules the paint, which therefore comes after the hiding.
    connect(menu, &QMenu::aboutToHide, this, qOverload<>(&QWidget::update));
}

QSize Button::sizeHint() const
{
    const int height = _controlSize == ControlSize::Small   ? 20
                       : _controlSize == ControlSize::Large ? 32
                                                            : controlHeight;
    // Small, toolbar, untitled and eliding buttons may be narrower than 72. A centred title 20
    // wide with padding 14 needs 48, and is widened to 72 only when ordinary.
    const bool isOrdinary =
        _bezel == Bezel::Push && _controlSize != ControlSize::Small && !_title.isEmpty() && _elideMode == Qt::ElideNone;
    return {std::max(widthWithoutTitle() + textLineWidth(font(), _title), isOrdinary ? narrowestTitledButton : 0),
            height};
}

QSize Button::minimumSizeHint() const
{
    const QSize whole = sizeHint();
    // An eliding button keeps its icon, chevron and padding plus 16 pixels of title; boundedTo()
    // keeps a shorter title from asking for more than its full width.
    return _elideMode == Qt::ElideNone ? whole : whole.boundedTo({widthWithoutTitle() + 16, whole.height()});
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBezel(painter);

    // The room shrinks as parts are placed: the chevron takes from the right, the icon from the
    // left, and the title gets the rest.
    QRect room = rect().adjusted(horizontalPadding(), 0, -horizontalPadding(), 0);
    if (_menu) {
        drawChevron(painter, QPointF(room.right() - 3, height() / 2.0), Qt::DownArrow,
                    isEnabled() ? Colors::secondaryLabel() : Colors::disabledText(), 6);
        room.setRight(room.right() - chevronWidth);
    }
    // Centres icon and title as one block by moving the left edge half the spare width. At width
    // 100 with padding 14 and a title 30 wide, 42 are spare, so the title starts at 14 + 21 = 35.
    // Without spare width the shift is 0.
    if (_titleAlignment & Qt::AlignHCenter)
        room.setLeft(room.left() + std::max(0, width() - widthWithoutTitle() - textLineWidth(font(), _title)) / 2);
    if (!icon().isNull()) {
        const auto mode = !isEnabled() ? QIcon::Disabled : _role == Role::Default ? QIcon::Selected : QIcon::Normal;
        icon().paint(&painter, QRect(QPoint(room.left(), (height() - iconSize().height()) / 2), iconSize()),
                     Qt::AlignCenter, mode);
        room.setLeft(room.left() + iconSize().width() + iconGap);
    }
    drawTextLine(painter, room, _title, foregroundColor(), _elideMode);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    // Until the user has moved the focus here, Return belongs to the window's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && hasKeyboardFocus(*this))
        click();
    else
        QPushButton::keyPressEvent(event);
}

void Button::act()
{
    // Ending an edit can run code that destroys this button, so members may be touched afterwards
    // only if the pointer still holds.
    const QPointer<Button> self = this;
    if (_role == Role::Cancel)
        cancelEditing(window());
    else
        endEditing(window());
    if (!self)
        return;
    // popup() returns at once, unlike exec(). The menu opens two pixels below the button's lower
    // left corner.
    if (_menu)
        _menu->popup(mapToGlobal(QPoint(0, height() + 2)));
    else
        Q_EMIT actionTriggered();
}

void Button::updateShape()
{
    updateGeometry();
    update();
}

// Titled push buttons above the small size get 14 when centred and 9 when left-aligned; other
// bezelled ones get 6.
int Button::horizontalPadding() const
{
    if (_bezel == Bezel::None)
        return 2;
    const bool isRoomy = _bezel == Bezel::Push && _controlSize != ControlSize::Small && !_title.isEmpty();
    return isRoomy ? (_titleAlignment & Qt::AlignHCenter ? 14 : 9) : 6;
}

int Button::widthWithoutTitle() const
{
    // The gap counts only between an icon and a title, so a button with just an icon stays
    // symmetrical.
    const int iconWidth = icon().isNull() ? 0 : iconSize().width() + (_title.isEmpty() ? 0 : iconGap);
    return 2 * horizontalPadding() + iconWidth + (_menu ? chevronWidth : 0);
}

QColor Button::foregroundColor() const
{
    // Disabled comes first, so a custom title colour does not hide that state.
    if (!isEnabled())
        return Colors::disabledText();
    if (_titleColor)
        return *_titleColor;
    return _role == Role::Default       ? Colors::selectedText()
           : _role == Role::Destructive ? Colors::systemRed()
                                        : Colors::label();
}

void Button::paintBezel(QPainter& painter) const
{
    // A checked button and one with an open menu look held down, and pressed wins over hovered.
    const bool isPressed = isDown() || isChecked() || (_menu && _menu->isVisible());
    const auto interaction = isPressed                     ? Interaction::Pressed
                             : isEnabled() && underMouse() ? Interaction::Hovered
                                                           : Interaction::None;
    const bool isProminent = _role == Role::Default && isEnabled();
    if (_bezel == Bezel::Push)
        drawPushBezel(painter, rect(), isProminent ? Prominence::Default : Prominence::Normal, interaction);
    else if (_bezel == Bezel::Toolbar)
        drawRounded(painter, rect(), controlRadius, overlayColor(interaction));
    // Inset by one pixel with a matching smaller radius, so the bezel's edge stays visible around
    // the tint.
    if (_tintColor)
        drawRounded(painter, QRectF(rect()).adjusted(1, 1, -1, -1), controlRadius - 1, *_tintColor);
    if (hasKeyboardFocus(*this))
        drawFocusRing(painter, rect(), controlRadius,
                      isProminent ? Colors::label().withAlpha(0.6) : Colors::focusRing());
}

IconButton::IconButton(Symbol symbol, const QString& name, Action action)
    : Button({}, std::move(action))
{
    setBezel(Bezel::Toolbar);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSymbol(symbol);
    setAccessibleName(name);
    setToolTip(plainToolTip(name));
}

void IconButton::setSymbol(Symbol symbol, std::optional<Color> tint)
{
    _symbol = symbol;
    // Without a tint, symbol.icon() is given nothing and picks the colouring itself.
    setIcon(symbol.icon(tint));
}

bool pressButtonForKey(const QWidget& window, const QKeyEvent& event)
{
    const bool isReturn = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (!isReturn && event.key() != Qt::Key_Escape)
        return false;
    const auto role = isReturn ? Button::Role::Default : Button::Role::Cancel;
    for (QPushButton* candidate : window.findChildren<QPushButton*>()) {
        auto* button = dynamic_cast<Button*>(candidate);
        // findChildren() also descends into child windows such as dialogs, so the window()
        // comparison keeps their buttons out. Hidden buttons and plain QPushButtons are passed
        // over.
        if (button && button->role() == role && button->isVisible() && button->window() == &window) {
            button->click();
            // Leaves at once after the click, whose action may have destroyed the remaining
            // candidates.
            return true;
        }
    }
    return false;
}

} // namespace Loom
