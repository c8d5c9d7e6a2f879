#pragma once

#include <Loom/CellContent.h>

namespace OrvUIControls {

/// What a value control shows. A table paints it without making the control.
struct DisplayText {
    /// A placeholder stands in for a value, and is drawn quietly.
    enum class Role { Value, Placeholder };

    QString text;
    Role role = Role::Value;

    /// On any background but an emphasized one.
    Loom::Color color() const;

    /// Each sets all that an earlier text may have left in the cell.
    void showIn(Loom::TextCell& cell) const;
    void showIn(Loom::ButtonCell& cell) const;

    bool operator==(const DisplayText&) const = default;
};

} // namespace OrvUIControls
