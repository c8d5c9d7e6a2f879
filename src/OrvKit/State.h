#pragma once

namespace OrvKit {

/// What has happened to an object since it was read or saved. Being deleted does not show here.
enum class State { Inserted, Updated, Unmodified };

/// What colours an object's row.
struct StateSnapshot {
    State state = State::Unmodified;
    /// Whether the object has a validation error.
    bool hasWarnings = false;

    static StateSnapshot neutral() { return {}; }

    bool operator==(const StateSnapshot&) const = default;
};

} // namespace OrvKit
