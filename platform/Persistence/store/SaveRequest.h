#pragma once

#include "Edits.h"

namespace Persistence {

/// What a save has to write for one object.
struct RowChange {
    ObjectKey key;
    /// That of the row when it was read.
    qint64 version = 0;
    /// Belongs to the object.
    const Edits* edits = nullptr;
};

/// The changes of one save, each list in the order of the keys.
struct SaveRequest {
    std::vector<RowChange> inserted;
    std::vector<RowChange> updated;
    std::vector<RowChange> deleted;
};

using PermanentKeys = std::unordered_map<ObjectKey, ObjectKey>;

/// A row that the store's own triggers changed while a save wrote its rows.
struct TriggeredChange {
    enum class Kind { Changed, Added, Deleted };

    ObjectKey key;
    Kind kind = Kind::Changed;
    /// Only values that the model says the store keeps itself were changed: derived ones, those that its triggers keep
    /// and the row's version.
    bool isUpkeep = false;

    bool operator==(const TriggeredChange&) const = default;
};

struct SaveResult {
    /// So many rows that the store's triggers changed are listed at most.
    static constexpr size_t triggeredLimit = 1'000'000;

    /// By their temporary keys.
    PermanentKeys permanentKeys;
    /// What the store's triggers changed, each row once, in the order of the keys.
    std::vector<TriggeredChange> triggered;
    /// They changed more rows than the limit, and not all are listed.
    bool isTriggeredIncomplete = false;
};

} // namespace Persistence
