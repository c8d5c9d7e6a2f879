/*
 * Shows three segments and hands the index of the one the user picks to a callback. The enum and
 * the segment list run in the same order, so an Item cast to int is a segment index.
 */
#pragma once

#include <Loom/SegmentedControl.h>

namespace Rodoriz {

/// The switcher of the three inspectors.
class InspectorToolbarItem final : public Loom::SegmentedControl {
public:
    /// In the order of the segments.
    enum class Item { Object, Entity, UniquenessViolations };

    static constexpr const char* identifier = "Inspector";

    explicit InspectorToolbarItem(std::function<void(int index)> action)
        : SegmentedControl({{"cube", "Object"},
                            {"e.square", "Entity"},
                            {"person.crop.circle.badge.exclamationmark", "Uniqueness Violations"}})
    {
        setObjectName(identifier);
        setAccessibleName("Inspector");
        connect(this, &SegmentedControl::segmentSelected, this, std::move(action));
        // A selection set from code isn't reported, so the action doesn't run for this first one.
        setSelectedIndex(static_cast<int>(Item::Object));
    }
};

} // namespace Rodoriz
