#pragma once

#include <Loom/Button.h>

namespace Rodoriz {

/// A toolbar item that is one button with a symbol. Every item is its own view, and its identifier is its object name.
class ButtonToolbarItem : public Loom::IconButton {
public:
    ButtonToolbarItem(const QString& itemIdentifier, Loom::Symbol symbolName, const QString& label, Action action)
        : IconButton(symbolName, label, std::move(action))
    {
        setObjectName(itemIdentifier);
    }
};

class BackToolbarItem final : public ButtonToolbarItem {
public:
    static constexpr const char* identifier = "back";

    explicit BackToolbarItem(Action action)
        : ButtonToolbarItem(identifier, "chevron.backward", "Back", std::move(action))
    {}
};

class ToggleInspectorToolbarItem final : public ButtonToolbarItem {
public:
    static constexpr const char* identifier = "toggleinspector";

    explicit ToggleInspectorToolbarItem(Action action)
        : ButtonToolbarItem(identifier, "sidebar.trailing", "Show Inspector", std::move(action))
    {}
};

} // namespace Rodoriz
