/*
 * Judges the benchmark by ratios: each sample of a time or a size is stored beside the floor it is
 * compared with, and the medians of the two are divided. The constructor fixes the rows, their
 * order in the report and the highest ratio each may reach. Samples then gather row by row, and
 * printing comes last, as it reads whatever has been added by then.
 */
#include "Results.h"

#include <Keel/Fatal.h>

#include <algorithm>
#include <cstdio>

namespace Bench {

namespace {

// Sorts its own copy, so the row keeps its samples in the order they came. Samples 9, 2, 5 give
// index 1 of 2, 5, 9, which is 5; an even count gives the upper of the middle two. An empty vector
// makes at() throw, so print() skips rows without samples.
double median(std::vector<double> samples)
{
    std::ranges::sort(samples);
    return samples.at(samples.size() / 2);
}

} // namespace

Results::Results()
    : _rows{{"open", 1.0},
            {"sort", 0.9},
            {"filter", 1.5},
            {"jump", 0.05},
            {"scroll", 3.0},
            {"counts", 0.1},
            {"edit", 0.05},
            {"edit-many", 1.0},
            {"edit-after-many", 0.25},
            {"save", 3.0},
            {"delete-many", 1.0},
            {"select-all", 1.0},
            {"memory", 1.0},
            {"edit-all", 3.0},
            {"change-all", 0.1},
            {"save-all", 3.0},
            {"delete-all", 2.0},
            {"save-delete-all", 3.0},
            {"memory-all", 1.0},
            {"member-edit", 0.05},
            {"unassign-all", 3.0},
            {"save-unassign-all", 3.0},
            {"unique-edit", 0.1},
            {"long-text", 3.0},
            {"discover", 0.05},
            {"open-wide", 2.0},
            {"hostile-save", 25.0},
            {"edit-all-rules", 3.0},
            {"save-all-rules", 3.0},
            {"edit-all-family", 3.0},
            {"memory-all-rules", 1.0}}
{}

bool Results::hasRow(const QString& name) const
{
    return std::ranges::find(_rows, name, &Row::name) != _rows.end();
}

void Results::add(const QString& name, double measured, double floor)
{
    const auto found = std::ranges::find(_rows, name, &Row::name);
    if (found == _rows.end())
        Keel::fatal("The benchmark has no row " + name);
    Row& row = *found;
    row.measured.push_back(measured);
    row.floors.push_back(floor);
}

bool Results::print() const
{
    bool isWithinLimits = true;
    for (const Row& row : _rows) {
        if (row.measured.empty())
            continue;
        const double measured = median(row.measured);
        const double floor = median(row.floors);
        std::printf("%s\t%.2f\t%.2f\t%.3f\t%.2f\n", qPrintable(row.name), measured, floor, measured / floor, row.limit);
        // A ratio equal to the limit still passes. A row that is over it does not end the loop, so
        // the report stays complete.
        isWithinLimits = isWithinLimits && measured / floor <= row.limit;
    }
    return isWithinLimits;
}

} // namespace Bench
