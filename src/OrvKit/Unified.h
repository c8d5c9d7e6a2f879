#pragma once

#include "ObjectValue.h"
#include "RelatedValue.h"
#include "State.h"

#include <Keel/Fatal.h>

namespace OrvKit {

/// What several objects have in common, or the mark that they disagree.
template <typename Payload>
class Unified {
public:
    explicit Unified(Payload payload)
        : _payload(std::in_place, std::move(payload))
    {}

    static Unified multipleValues() { return {}; }
    static Unified neutral() requires std::same_as<Payload, State> { return Unified(State::Unmodified); }

    bool isMultipleValues() const { return !_payload.has_value(); }
    /// The objects must agree.
    const Payload& value() const
    {
        Keel::precondition(_payload.has_value(), "Objects that disagree have no common value");
        return *_payload;
    }

    bool operator==(const Unified&) const = default;
    size_t hash() const { return Keel::hashOf(_payload); }

private:
    Unified() = default;

    std::optional<Payload> _payload;
};

using UnifiedValue = Unified<ObjectValue>;
using UnifiedRelatedValue = Unified<RelatedValue>;
/// The count itself may be absent, as that of an empty to-one relationship is.
using UnifiedCount = Unified<std::optional<int>>;
using UnifiedState = Unified<State>;

/// What colours the header of an object editor.
struct UnifiedSnapshot {
    UnifiedState state = UnifiedState::neutral();
    bool hasErrors = false;

    static UnifiedSnapshot neutral() { return {}; }
};

} // namespace OrvKit

template <typename Payload>
struct std::hash<OrvKit::Unified<Payload>> : Keel::MemberHash {};
