#pragma once

#include "Button.h"
#include "MenuItem.h"

namespace Loom {

/// A button that shows the selected one of its menu's items. Choosing an item selects it, runs its action and then
/// reports itemChosen(); either may change the items.
class PopUpButton : public Button {
    Q_OBJECT

public:
    PopUpButton();

    /// Leaves the selection as it is.
    MenuItem* addItem(std::unique_ptr<MenuItem> item);
    /// Removes the item at the index and all after it.
    void removeItemsFrom(int index);
    void removeAllItems() { removeItemsFrom(0); }
    const std::vector<MenuItem*>& itemArray() const { return _items; }

    std::optional<int> indexOfSelectedItem() const { return _selectedIndex; }
    void selectItem(std::optional<int> index);

    /// The title while no item is selected.
    void setNoSelectionPlaceholder(const QString& placeholder);
    /// Whether the button shows the selected item's icon beside its title, as it does unless set. The menu always
    /// shows the icons.
    void setShowsItemIcon(bool isShown);

    QSize sizeHint() const override;

Q_SIGNALS:
    /// Only for the user's choice.
    void itemChosen(int index);

private:
    std::vector<MenuItem*> _items; // Owned by the menu.
    std::optional<int> _selectedIndex;
    QString _noSelectionPlaceholder;
    bool _showsItemIcon = true;
};

} // namespace Loom
