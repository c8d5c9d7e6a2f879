#pragma once

#include <Loom/SplitButton.h>

namespace Rodoriz {

/// The menu with "Save Context" and "Reload".
class ActionToolbarItem final : public Loom::SplitButton {
    Q_OBJECT

public:
    static constexpr const char* identifier = "action";

    ActionToolbarItem();

    /// The menu has no item for it.
    Action onConfigure;

Q_SIGNALS:
    void saveContextRequested();
    void reloadRequested();
};

} // namespace Rodoriz
