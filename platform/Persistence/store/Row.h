#pragma once

#include <Persistence/Value.h>
#include <Persistence/context/ObjectKey.h>

namespace Persistence {

struct RelationshipEnd;

/// What the store held for one object when it was read.
struct Row {
    /// Grows with each save of the object, by any program.
    qint64 version = 0;
    /// By the index of the property. Nothing for a large value, which is read only when it is asked for.
    std::vector<std::optional<Value>> values;
    /// The to-one ends that lead to an object.
    std::vector<std::pair<const RelationshipEnd*, ObjectKey>> targets;
    /// About how many bytes it takes.
    size_t cost = 0;

    std::optional<ObjectKey> target(const RelationshipEnd* end) const
    {
        for (const auto& [candidate, key] : targets) {
            if (candidate == end)
                return key;
        }
        return std::nullopt;
    }
};

using RowRef = std::shared_ptr<const Row>;

} // namespace Persistence
