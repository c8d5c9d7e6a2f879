#pragma once

#include <Persistence/context/Edits.h>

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

struct SaveResult {
    /// By their temporary keys.
    PermanentKeys permanentKeys;
    /// The objects whose derived attributes the store has changed.
    std::vector<ObjectKey> rederived;
};

} // namespace Persistence
