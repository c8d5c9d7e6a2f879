#pragma once

#include "PopUpButton.h"

#include <algorithm>

namespace Loom {

/// A pop-up button over a list of values. It reports the user's choice by itemChosen(), with the index into items().
template <typename Item>
class Picker : public PopUpButton {
public:
    /// Set it before the items.
    std::function<std::unique_ptr<MenuItem>(const Item&)> makeMenuItem;

    const std::vector<Item>& items() const { return _items; }
    /// The selected value stays selected if it is still there.
    void setItems(std::vector<Item> items)
    {
        const auto selected = selectedPickerItem();
        _items = std::move(items);
        removeAllItems();
        for (const auto& item : _items)
            addItem(makeMenuItem(item));
        setSelectedPickerItem(selected);
    }

    std::optional<Item> selectedPickerItem() const
    {
        const auto index = indexOfSelectedItem();
        return index ? std::optional(_items[*index]) : std::nullopt;
    }

    void setSelectedPickerItem(const std::optional<Item>& item)
    {
        const auto found = item ? std::ranges::find(_items, *item) : _items.end();
        selectItem(found == _items.end() ? std::nullopt : std::optional<int>(found - _items.begin()));
    }

private:
    std::vector<Item> _items;
};

} // namespace Loom
