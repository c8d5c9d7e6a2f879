#pragma once

#include <Loom/SplitButton.h>

namespace Rodoriz {

/// The plus button. Its mode says which ways of adding an object the navigator's top page offers.
class InsertToolbarItem final : public Loom::SplitButton {
public:
    enum class Mode { Entity, ToMany, ToOneEmpty, ToOneWithObject };

    static constexpr const char* identifier = "InsertItem";

    InsertToolbarItem();

    // These take effect with the next mode.
    Action onEntityInsertObject;
    Action onToManyCreateAndAssignObject;
    Action onToManyAssignExistingObject;
    Action onToOneCreateAndAssignObject;
    Action onToOneAssignExistingObject;

    std::optional<Mode> mode() const { return _mode; }
    /// Also enables or disables the button.
    void setMode(std::optional<Mode> mode);

private:
    std::optional<Mode> _mode;
};

} // namespace Rodoriz
