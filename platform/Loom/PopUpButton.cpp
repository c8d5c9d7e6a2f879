/*
 * Keeps a button's title and icon in step with the one checked item of its menu. Changes of
 * selection, placeholder or icon setting all end in selectItem(), which derives the whole display
 * from the selected index. Only a triggered menu item leads to itemChosen(), so selecting from
 * code is silent.
 */
#include "PopUpButton.h"

#include "look/Drawing.h"

#include <QPointer>

namespace Loom {

PopUpButton::PopUpButton()
{
    setMenu(new QMenu(this));
    setTitleAlignment(Qt::AlignLeft);
}

MenuItem* PopUpButton::addItem(std::unique_ptr<MenuItem> item)
{
    MenuItem* added = Loom::addItem(*menu(), std::move(item));
    const int index = _items.size();
    _items.push_back(added);
    added->setCheckable(true);

    // The item must be selected before its action runs, so the button runs the action in its place.
    disconnect(added, &QAction::triggered, added, &MenuItem::actionTriggered);
    // The captured index stays right because items are added and removed only at the end. The
    // action may destroy the button, hence the guarded pointer before the second signal.
    connect(added, &QAction::triggered, this, [this, added, index] {
        selectItem(index);
        const QPointer<PopUpButton> self = this;
        Q_EMIT added->actionTriggered();
        if (self)
            Q_EMIT itemChosen(index);
    });
    updateGeometry();
    return added;
}

void PopUpButton::removeItemsFrom(int index)
{
    for (; std::ssize(_items) > std::max(index, 0); _items.pop_back()) {
        menu()->removeAction(_items.back());
        // An item's own action may remove it, so it must outlive the signal it is emitting.
        _items.back()->deleteLater();
    }
    // Drops a selection that was removed: with five items cut down to two, index 3 becomes none
    // while index 1 stays.
    selectItem(_selectedIndex);
}

void PopUpButton::selectItem(std::optional<int> index)
{
    _selectedIndex = index && *index >= 0 && *index < std::ssize(_items) ? index : std::nullopt;
    const MenuItem* selected = _selectedIndex ? _items[*_selectedIndex] : nullptr;
    // Triggering a checkable action toggles its mark, so choosing the selected item again would
    // uncheck it; this sets every mark anew. With no selection the comparison is false for all.
    for (int index = 0; index < std::ssize(_items); ++index)
        _items[index]->setChecked(index == _selectedIndex);
    setTitle(selected ? selected->title() : _noSelectionPlaceholder);
    setIcon(selected && _showsItemIcon ? selected->icon() : QIcon());
}

void PopUpButton::setShowsItemIcon(bool isShown)
{
    _showsItemIcon = isShown;
    selectItem(_selectedIndex);
}

void PopUpButton::setNoSelectionPlaceholder(const QString& placeholder)
{
    _noSelectionPlaceholder = placeholder;
    selectItem(_selectedIndex);
}

// As wide as its widest item, so that choosing one moves nothing.
QSize PopUpButton::sizeHint() const
{
    int widest = 0;
    for (const MenuItem* item : _items)
        widest = std::max(widest, textLineWidth(font(), item->title()));
    const QSize size = Button::sizeHint();
    return {std::max(size.width(), widthWithoutTitle() + widest), size.height()};
}

} // namespace Loom
