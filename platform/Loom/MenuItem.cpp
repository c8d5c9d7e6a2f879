/*
 * Menu items whose titles show as plain text, and the functions that hand items and menus to their
 * owners. QAction's triggered() is passed on as actionTriggered(), which runs the item's action.
 */
#include "MenuItem.h"

#include "PlainText.h"

namespace Loom {

MenuItem::MenuItem(const QString& title, Action action)
    : MenuItem(title, {}, std::move(action))
{}

MenuItem::MenuItem(const QString& title, const QIcon& image, Action action)
{
    setTitle(title);
    setIcon(image);
    setIconVisibleInMenu(true);
    connect(this, &QAction::triggered, this, &MenuItem::actionTriggered);
    // An empty std::function would connect too, and throw when called.
    if (action)
        connect(this, &MenuItem::actionTriggered, this, std::move(action));
}

std::unique_ptr<MenuItem> MenuItem::separator()
{
    auto item = std::make_unique<MenuItem>(QString());
    item->setSeparator(true);
    return item;
}

void MenuItem::setTitle(const QString& title)
{
    _title = title;
    setText(plainTitle(title));
}

MenuItem* addItem(QMenu& menu, std::unique_ptr<MenuItem> item)
{
    // QMenu::addAction() does not take ownership of an action; the parent does, which makes the
    // release() below right.
    item->setParent(&menu);
    menu.addAction(item.get());
    return item.release();
}

MenuItem* addItem(QMenu& menu, const QString& title, MenuItem::Action action)
{
    return addItem(menu, std::make_unique<MenuItem>(title, std::move(action)));
}

QMenu* popUpContextMenu(std::unique_ptr<QMenu> menu, const QPoint& globalPosition, QWidget* view)
{
    // The flags are passed on because setParent() without them would turn the menu into an
    // ordinary child inside the window.
    menu->setParent(view->window(), menu->windowFlags());
    // The menu hides before the chosen action is triggered. deleteLater() waits for the event
    // loop, so the item still exists then.
    QObject::connect(menu.get(), &QMenu::aboutToHide, menu.get(), &QObject::deleteLater);
    menu->popup(globalPosition);
    return menu.release();
}

} // namespace Loom
