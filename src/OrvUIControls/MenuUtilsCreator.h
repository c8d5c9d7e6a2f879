#pragma once

#include "UtilsCreating.h"

#include <Loom/MenuItem.h>

#include <functional>
#include <vector>

namespace OrvUIControls {

using MenuItems = std::vector<std::unique_ptr<Loom::MenuItem>>;

/// Makes a menu of utilities, whose items are built anew each time.
class MenuUtilsCreator final : public UtilsCreating {
public:
    explicit MenuUtilsCreator(std::function<MenuItems()> itemsProvider);

    Utils makeUtils() const override;

private:
    std::function<MenuItems()> _itemsProvider;
};

} // namespace OrvUIControls
