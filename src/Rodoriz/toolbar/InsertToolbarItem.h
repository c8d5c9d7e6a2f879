#pragma once

#include <Loom/SplitButton.h>

namespace Rodoriz {

/// The plus button. Its mode says which ways of adding an object the navigator's top page offers.
class InsertToolbarItem final : public Loom::SplitButton {
    Q_OBJECT

public:
    enum class Mode { Entity, ToMany, ToOneEmpty, ToOneWithObject };

    static constexpr const char* identifier = "InsertItem";

    InsertToolbarItem();

    std::optional<Mode> mode() const { return _mode; }
    /// Also enables or disables the button.
    void setMode(std::optional<Mode> mode);

Q_SIGNALS:
    void entityInsertObjectRequested();
    void toManyCreateAndAssignObjectRequested();
    void toManyAssignExistingObjectRequested();
    void toOneCreateAndAssignObjectRequested();
    void toOneAssignExistingObjectRequested();

private:
    Action emitting(void (InsertToolbarItem::*signal)());

    std::optional<Mode> _mode;
};

} // namespace Rodoriz
