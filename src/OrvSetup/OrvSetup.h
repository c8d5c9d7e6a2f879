#pragma once

#include "ModelItem.h"
#include "StoreItem.h"

#include <optional>
#include <vector>

namespace OrvSetup {

/// A project's setup as one value.
struct OrvSetup {
    struct Model {
        std::vector<ModelItem> items;
        std::optional<int> selectedItemIndex;
    };

    Model model;
    std::vector<StoreItem> storeItems;
};

} // namespace OrvSetup
