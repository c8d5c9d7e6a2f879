#pragma once

#include <Keel/Callback.h>
#include <Loom/SplitButton.h>

namespace Rodoriz {

/// The menu with "Save Context" and "Reload".
class ActionToolbarItem final : public Loom::SplitButton {
public:
    static constexpr const char* identifier = "action";

    ActionToolbarItem();

    Keel::Callback<void()> onSaveContext;
    Keel::Callback<void()> onReload;
    /// The menu has no item for it.
    Action onConfigure;
};

} // namespace Rodoriz
