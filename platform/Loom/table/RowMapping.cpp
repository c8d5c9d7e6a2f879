/*
 * Translates row numbers from before a change to those after it. The constructor walks through
 * removals, in old numbers, and insertions, in new ones, and records the runs of surviving rows
 * with their shift. The lookups search these sorted runs.
 */
#include "RowMapping.h"

#include <algorithm>
#include <limits>

namespace Loom {

RowMapping::RowMapping(const Keel::IndexSet& removed, const Keel::IndexSet& inserted)
{
    // Half the maximum leaves room for adding shifts. The last run ends here, so a lookup of any
    // smaller row finds a run.
    constexpr int endless = std::numeric_limits<int>::max() / 2;
    auto removal = removed.ranges().begin();
    auto insertion = inserted.ranges().begin();
    int before = 0;
    int after = 0;
    while (before < endless) {
        const int untilRemoval = (removal == removed.ranges().end() ? endless : removal->begin) - before;
        const int untilInsertion = insertion == inserted.ranges().end() ? endless : insertion->begin - after;
        if (untilRemoval == 0) {
            before = (removal++)->end;
        } else if (untilInsertion == 0) {
            after = (insertion++)->end;
        } else {
            // Removing row 2 and inserting row 0 gives rows 0 to 1 a shift of 1, and rows from 3
            // on a shift of 0.
            const int length = std::min(untilRemoval, untilInsertion);
            _runs.push_back({{before, before + length}, after - before});
            before += length;
            after += length;
        }
    }
}

Keel::IndexSet RowMapping::map(const Keel::IndexSet& rows) const
{
    Keel::IndexSet mapped;
    for (const auto& range : rows.ranges()) {
        for (auto run = firstRunEndingAfter(range.begin); run != _runs.end() && run->before.begin < range.end; ++run)
            mapped.insertRange({std::max(range.begin, run->before.begin) + run->shift,
                                std::min(range.end, run->before.end) + run->shift});
    }
    return mapped;
}

std::optional<int> RowMapping::map(int row) const
{
    const Run& run = *firstRunEndingAfter(row);
    return row >= run.before.begin ? std::optional(row + run.shift) : std::nullopt;
}

int RowMapping::nearest(int row) const
{
    const Run& run = *firstRunEndingAfter(row);
    // A removed row moves on to the next survivor, which may lie past the end of the list.
    return std::max(row, run.before.begin) + run.shift;
}

std::vector<RowMapping::Run>::const_iterator RowMapping::firstRunEndingAfter(int row) const
{
    return std::ranges::upper_bound(_runs, row, {}, [](const Run& run) { return run.before.end; });
}

} // namespace Loom
