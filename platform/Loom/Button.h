#pragma once

#include "Symbol.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace Loom {

/// A button with a plain-text title, an icon or both. An edit that is pending in its window ends before it acts.
class Button : public QPushButton {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    enum class Bezel {
        Push,
        /// Shows only under the pointer.
        Toolbar,
        None,
    };
    /// The default button has the accent colour and answers Return; the cancel button answers Escape.
    enum class Role { Normal, Default, Cancel, Destructive };
    enum class ControlSize { Small, Regular, Large };

    /// The action, if any, runs on every actionTriggered(), with the button as its context.
    explicit Button(const QString& title = {}, Action action = {});
    Button(const QString& title, const QIcon& image, Action action = {});

    const QString& title() const { return _title; }
    void setTitle(const QString& title);
    /// Nothing for the colour that suits bezel and role.
    const std::optional<Color>& titleColor() const { return _titleColor; }
    void setTitleColor(std::optional<Color> color);
    /// Qt::AlignHCenter unless set, or Qt::AlignLeft.
    void setTitleAlignment(Qt::Alignment alignment);
    /// With any mode but Qt::ElideNone the button gives way when room is short.
    void setElideMode(Qt::TextElideMode mode);

    void setBezel(Bezel bezel);
    /// A colour laid over the bezel.
    const std::optional<Color>& tintColor() const { return _tintColor; }
    void setTintColor(std::optional<Color> color);
    void setControlSize(ControlSize size);

    Role role() const { return _role; }
    void setRole(Role role);

    /// Not owned. With a menu the button shows a chevron, and opens the menu instead of acting. Unlike QPushButton's,
    /// it does not block while the menu is open.
    QMenu* menu() const { return _menu; }
    void setMenu(QMenu* menu);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// After a click, Return or Space, once a pending edit has ended; not for a button with a menu.
    void actionTriggered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    int widthWithoutTitle() const;

private:
    void act();
    void updateShape();
    int horizontalPadding() const;
    QColor foregroundColor() const;
    void paintBezel(QPainter& painter) const;

    QString _title;
    QPointer<QMenu> _menu;
    std::optional<Color> _titleColor;
    std::optional<Color> _tintColor;
    Qt::Alignment _titleAlignment = Qt::AlignHCenter;
    Qt::TextElideMode _elideMode = Qt::ElideNone;
    Bezel _bezel = Bezel::Push;
    Role _role = Role::Normal;
    ControlSize _controlSize = ControlSize::Regular;
};

/// A flat button that shows only a symbol. The name is its accessible name and its tool tip.
class IconButton : public Button {
public:
    IconButton(Symbol symbol, const QString& name, Action action = {});

    void setSymbol(Symbol symbol, std::optional<Color> tint = std::nullopt);
    Symbol symbol() const { return _symbol; }

private:
    Symbol _symbol;
};

/// Presses the window's default button for Return, or its cancel button for Escape. False when there is none to press.
bool pressButtonForKey(const QWidget& window, const QKeyEvent& event);

} // namespace Loom
