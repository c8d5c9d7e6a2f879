#pragma once

#include <QAction>
#include <QMenu>

#include <functional>
#include <memory>

namespace Loom {

/// An item of a menu, with a plain-text title. Its action runs after the menu has closed.
class MenuItem : public QAction {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    /// The action, if any, runs on every actionTriggered(), with the item as its context.
    explicit MenuItem(const QString& title, Action action = {});
    MenuItem(const QString& title, const QIcon& image, Action action = {});
    static std::unique_ptr<MenuItem> separator();

    const QString& title() const { return _title; }
    void setTitle(const QString& title);

Q_SIGNALS:
    /// When the item is chosen. A pop-up button selects the item first.
    void actionTriggered();

private:
    QString _title;
};

/// Appends the item to the menu, which takes ownership.
MenuItem* addItem(QMenu& menu, std::unique_ptr<MenuItem> item);
MenuItem* addItem(QMenu& menu, const QString& title, MenuItem::Action action = {});

/// Shows the menu at a point of the screen and returns at once. The menu goes after it has closed and the chosen
/// action has run, or with the view's window.
QMenu* popUpContextMenu(std::unique_ptr<QMenu> menu, const QPoint& globalPosition, QWidget* view);

} // namespace Loom
