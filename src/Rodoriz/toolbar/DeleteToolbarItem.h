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
    Q_OBJECT

public:
    using Mode = std::variant<DeleteMode::Entity, DeleteMode::ToMany, DeleteMode::ToOne>;

    static constexpr const char* identifier = "RemoveItem";

    DeleteToolbarItem();

    const std::optional<Mode>& mode() const { return _mode; }
    /// Also enables or disables the button.
    void setMode(std::optional<Mode> mode);

Q_SIGNALS:
    void entityDeleteObjectRequested();
    void toManyDeleteObjectsRequested();
    void toManyUnassignObjectsRequested();
    void toOneDeleteObjectRequested();
    void toOneUnassignObjectRequested();
    /// For a button that has been enabled without a mode.
    void deleteObjectsRequested();

private:
    Configuration configurationForMode();
    Action emitting(void (DeleteToolbarItem::*signal)());

    std::optional<Mode> _mode;
};

} // namespace Rodoriz
