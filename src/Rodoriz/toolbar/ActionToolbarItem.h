#pragma once

#include <Loom/SplitButton.h>

namespace Rodoriz {

/// The menu with "Save Context" and "Reload".
class ActionToolbarItem final : public Loom::SplitButton {
    Q_OBJECT

public:
    static constexpr const char* identifier = "action";

    ActionToolbarItem();

Q_SIGNALS:
    void saveContextRequested();
    void reloadRequested();
    /// The menu has no item for it, so the item never reports it.
    void configureRequested();
};

} // namespace Rodoriz
