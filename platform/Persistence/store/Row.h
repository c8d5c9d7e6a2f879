#pragma once

#include "ObjectKey.h"

#include <Persistence/values/Value.h>

namespace Persistence {

struct RelationshipEnd;

/// What the store held for one object when it was read.
struct Row {
    /// Grows with each save of the object, by any program.
    qint64 version = 0;
    /// By the index of the property: nil for a relationship and for a large value, which is read only when it is
    /// asked for.
    std::vector<Value> values;
    /// The indexes of the large values, which are few. Values rather than optional values, since a changed object
    /// keeps its row, and a million changed objects keep a million rows.
    std::vector<int> largeValues;
    /// The to-one ends that lead to an object.
    std::vector<std::pair<const RelationshipEnd*, ObjectKey>> targets;
    /// About how many bytes it takes.
    size_t cost = 0;

    /// Null for a large value.
    const Value* value(int index) const
    {
        return std::ranges::find(largeValues, index) == largeValues.end() ? &values[index] : nullptr;
    }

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
