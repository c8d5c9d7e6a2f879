/*
 * Calls the stored provider for fresh items at each request, and moves them in their order into a
 * new menu.
 */
#include "MenuUtilsCreator.h"

namespace OrvUIControls {

MenuUtilsCreator::MenuUtilsCreator(std::function<MenuItems()> itemsProvider)
    : _itemsProvider(std::move(itemsProvider))
{}

Utils MenuUtilsCreator::makeUtils() const
{
    auto menu = std::make_unique<QMenu>();
    for (auto& item : _itemsProvider())
        Loom::addItem(*menu, std::move(item));
    return menu;
}

} // namespace OrvUIControls
