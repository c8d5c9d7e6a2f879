#pragma once

#include "DisplayText.h"

#include <Loom/Button.h>

#include <optional>

namespace OrvUIControls {

/// Shows how many objects a relationship or fetched property holds, and reports a click through actionTriggered().
/// It has a border only under the pointer.
class RelationshipButton final : public Loom::Button {
public:
    /// A number of objects, no count at all, or a selection whose objects disagree.
    class Value {
    public:
        static Value integer(std::optional<int> count) { return {count, false}; }
        static Value multiple() { return {std::nullopt, true}; }

        std::optional<int> count() const { return _count; }
        bool isMultiple() const { return _isMultiple; }

        /// The button's title.
        DisplayText displayText() const;

        bool operator==(const Value&) const = default;

    private:
        Value(std::optional<int> count, bool isMultiple)
            : _count(count)
            , _isMultiple(isMultiple)
        {}

        std::optional<int> _count;
        bool _isMultiple;
    };

    struct Configuration {
        Value count;
    };

    RelationshipButton();

    const std::optional<Configuration>& relationshipConfiguration() const { return _configuration; }
    void setRelationshipConfiguration(std::optional<Configuration> configuration);

private:
    std::optional<Configuration> _configuration;
};

} // namespace OrvUIControls
