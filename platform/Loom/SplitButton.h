#pragma once

#include "Button.h"

#include <variant>
#include <vector>

namespace Loom {

/// An icon button that runs one action, or offers several in a menu.
class SplitButton : public IconButton {
public:
    struct SecondaryAction {
        QString title;
        Symbol symbolName;
        Action action;
    };

    struct Configuration {
        Symbol symbolName;
        std::variant<std::monostate, Action, std::vector<SecondaryAction>> actions;
    };

    /// The name is its accessible name and its tool tip.
    explicit SplitButton(const QString& name);

    const Configuration& configuration() const { return _configuration; }
    /// May be called from inside one of the actions.
    void setConfiguration(Configuration configuration);

private:
    Configuration _configuration;
};

} // namespace Loom
