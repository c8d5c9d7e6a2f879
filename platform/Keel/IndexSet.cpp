/*
 * Keeps the ranges sorted, not empty and apart from each other, so that they can be searched by
 * halves and equal sets have equal vectors. Insertions merge through insertRange(), while
 * without() builds its result in order and appends directly.
 */
#include "IndexSet.h"

#include <algorithm>

namespace Keel {

IndexSet::IndexSet(std::initializer_list<int> indexes)
    : IndexSet(fromIndexes(indexes))
{}

IndexSet IndexSet::fromIndexes(std::vector<int> indexes)
{
    // In ascending order each index falls in, touches or follows the last range, so no later
    // ranges have to move.
    std::ranges::sort(indexes);
    IndexSet set;
    for (const int index : indexes)
        set.insert(index);
    return set;
}

void IndexSet::insertRange(Range range)
{
    if (range.size() <= 0)
        return;
    // Finds the ranges that overlap or just touch the new one: with 1–3 and 5–7 held, inserting
    // 3–5 takes in both and leaves 1–7.
    const auto first = std::ranges::lower_bound(_ranges, range.begin, {}, &Range::end);
    const auto last = std::ranges::upper_bound(_ranges, range.end, {}, &Range::begin);
    if (first != last)
        range = {std::min(range.begin, first->begin), std::max(range.end, std::prev(last)->end)};
    _ranges.insert(_ranges.erase(first, last), range);
}

void IndexSet::insertAll(const IndexSet& other)
{
    for (const Range& range : other._ranges)
        insertRange(range);
}

int IndexSet::count() const
{
    int count = 0;
    for (const Range& range : _ranges)
        count += range.size();
    return count;
}

bool IndexSet::contains(int index) const
{
    // The first range that ends after the index is the only one that can hold it.
    const auto range = std::ranges::upper_bound(_ranges, index, {}, &Range::end);
    return range != _ranges.end() && range->begin <= index;
}

std::vector<int> IndexSet::indexes() const
{
    std::vector<int> indexes;
    indexes.reserve(count());
    for (const Range& range : _ranges) {
        for (int index = range.begin; index < range.end; ++index)
            indexes.push_back(index);
    }
    return indexes;
}

IndexSet IndexSet::without(const IndexSet& removed) const
{
    if (removed.isEmpty())
        return *this;
    IndexSet kept;
    auto cut = removed._ranges.begin();
    for (auto [begin, end] : _ranges) {
        while (cut != removed._ranges.end() && cut->end <= begin)
            ++cut;
        // Starts from a copy of cut, as one removed range may reach into several held ones. Taking
        // 2–4 and 8–12 from 0–10 keeps 0–2, then 4–8, and stops with begin at 12.
        for (auto next = cut; begin < end; ++next) {
            if (next == removed._ranges.end() || next->begin >= end) {
                kept._ranges.push_back({begin, end});
                break;
            }
            if (begin < next->begin)
                kept._ranges.push_back({begin, next->begin});
            begin = std::max(begin, next->end);
        }
    }
    return kept;
}

} // namespace Keel
