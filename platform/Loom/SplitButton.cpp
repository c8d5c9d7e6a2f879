#include "SplitButton.h"

#include "MenuItem.h"

namespace Loom {

SplitButton::SplitButton(const QString& name)
    : IconButton({}, name)
{
    connect(this, &Button::actionTriggered, this, [this] {
        // A copy, for the action may set another configuration.
        if (const auto* single = std::get_if<Action>(&_configuration.actions); single && *single) {
            const Action action = *single;
            action();
        }
    });
}

void SplitButton::setConfiguration(Configuration configuration)
{
    _configuration = std::move(configuration);
    setSymbol(_configuration.symbolName);

    // The menu stays for good: one of its items may be running a modal loop, and Qt returns into the menu after that.
    auto* choices = findChild<QMenu*>();
    if (!choices)
        choices = new QMenu(this);
    for (QAction* item : choices->actions()) {
        choices->removeAction(item);
        item->deleteLater();
    }
    const auto* secondary = std::get_if<std::vector<SecondaryAction>>(&_configuration.actions);
    setMenu(secondary ? choices : nullptr);
    if (!secondary)
        return choices->hide();
    for (const SecondaryAction& action : *secondary)
        addItem(*choices, std::make_unique<MenuItem>(action.title, action.symbolName.icon(), action.action));
}

} // namespace Loom
