#include "SplitButton.h"

#include "MenuItem.h"

namespace Loom {

SplitButton::SplitButton(const QString& name)
    : IconButton({}, name)
{}

void SplitButton::setConfiguration(Configuration configuration)
{
    _configuration = std::move(configuration);
    setSymbol(_configuration.symbolName);

    const auto* single = std::get_if<Action>(&_configuration.actions);
    onAction = single ? *single : nullptr;

    if (menu())
        menu()->deleteLater();
    const auto* secondary = std::get_if<std::vector<SecondaryAction>>(&_configuration.actions);
    setMenu(secondary ? new QMenu(this) : nullptr);
    if (!secondary)
        return;
    for (const SecondaryAction& action : *secondary)
        addItem(*menu(), std::make_unique<MenuItem>(action.title, action.symbolName.icon(), action.onAction));
}

} // namespace Loom
