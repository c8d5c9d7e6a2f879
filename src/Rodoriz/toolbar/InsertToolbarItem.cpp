/*
 * Turns the mode of the navigator's top page into the button's actions, and the presence of
 * actions into its enabled state. The actions just emit signals, so creating and assigning objects
 * is left to the receivers.
 */
#include "InsertToolbarItem.h"

namespace Rodoriz {

InsertToolbarItem::InsertToolbarItem()
    : SplitButton("Insert Object")
{
    setObjectName(identifier);
    // Goes through setMode so that the button starts with its symbol, but disabled and without
    // actions.
    setMode(std::nullopt);
}

void InsertToolbarItem::setMode(std::optional<Mode> mode)
{
    const auto choices = [](const Action& create, const Action& assign) {
        return std::vector<SecondaryAction>{{"Create and Assign Object", {}, create},
                                            {"Assign existing Object", {}, assign}};
    };

    _mode = mode;
    Configuration configuration{.symbolName = "plus"};
    // An empty optional equals none of the modes, so it passes through the whole chain without
    // setting actions.
    if (mode == Mode::Entity)
        configuration.actions = emitting(&InsertToolbarItem::entityInsertObjectRequested);
    else if (mode == Mode::ToMany)
        configuration.actions = choices(emitting(&InsertToolbarItem::toManyCreateAndAssignObjectRequested),
                                        emitting(&InsertToolbarItem::toManyAssignExistingObjectRequested));
    else if (mode == Mode::ToOneEmpty)
        configuration.actions = choices(emitting(&InsertToolbarItem::toOneCreateAndAssignObjectRequested),
                                        emitting(&InsertToolbarItem::toOneAssignExistingObjectRequested));
    // ToOneWithObject has no branch above, so like no mode it leaves the actions unset and the
    // button disabled.
    setEnabled(!std::holds_alternative<std::monostate>(configuration.actions));
    setConfiguration(std::move(configuration));
}

Loom::Button::Action InsertToolbarItem::emitting(void (InsertToolbarItem::*signal)())
{
    return [this, signal] { Q_EMIT(this->*signal)(); };
}

} // namespace Rodoriz
