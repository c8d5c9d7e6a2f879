/*
 * Compares what a key path reads from two objects, ranking values that have no order among
 * themselves so that a sort gets an answer for each pair.
 */
#include "NSSortDescriptor.h"

#include "KeyPath.h"

namespace Persistence {

namespace {

/// Orders what Value::compare() leaves unordered: NaN comes first, and unlike kinds stay apart.
size_t rankOf(const Value& value)
{
    if (!std::is_eq(value.compare(value)))
        return 0;
    return value.isNumber() ? 1 : 2 + value.storage().index();
}

std::weak_ordering sortOrder(const Value& first, const Value& second)
{
    const std::partial_ordering order = first.compare(second);
    if (order == std::partial_ordering::unordered)
        return rankOf(first) <=> rankOf(second);
    // Greater gives 1 <=> 0, less 0 <=> 1 and equivalent 0 <=> 0.
    return std::is_gt(order) <=> std::is_lt(order);
}

} // namespace

std::weak_ordering NSSortDescriptor::compare(const Value& first, const Value& second) const
{
    const KeyPath path(key);
    // Descending swaps the sides, which also moves NaN to the end.
    return ascending ? sortOrder(path.valueIn(first), path.valueIn(second))
                     : sortOrder(path.valueIn(second), path.valueIn(first));
}

} // namespace Persistence
