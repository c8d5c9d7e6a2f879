#pragma once

#include <Loom/SplitButton.h>

namespace Rodoriz {

/// The cases of DeleteToolbarItem::Mode.
namespace DeleteMode {

struct Selection {
    qint64 numberOfSelectedObjects = 0;

    bool operator==(const Selection&) const = default;
};

struct Entity : Selection {};
struct ToMany : Selection {};

struct ToOne {
    bool hasRelatedObject = false;

    bool operator==(const ToOne&) const = default;
};

} // namespace DeleteMode

/// The minus button. Its mode says which ways of removing objects the navigator's top page offers.
class DeleteToolbarItem final : public Loom::SplitButton {
public:
    using Mode = std::variant<DeleteMode::Entity, DeleteMode::ToMany, DeleteMode::ToOne>;

    static constexpr const char* identifier = "RemoveItem";

    DeleteToolbarItem();

    // These take effect with the next mode.
    Action onEntityDeleteObject;
    Action onToManyDeleteObjects;
    Action onToManyUnassignObjects;
    Action onToOneDeleteObject;
    Action onToOneUnassignObject;
    /// For a button that has been enabled without a mode.
    Action onDeleteObjects;

    const std::optional<Mode>& mode() const { return _mode; }
    /// Also enables or disables the button.
    void setMode(std::optional<Mode> mode);

private:
    Configuration configurationForMode() const;

    std::optional<Mode> _mode;
};

} // namespace Rodoriz
