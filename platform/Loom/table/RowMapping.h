#pragma once

#include <Keel/IndexSet.h>

#include <optional>

namespace Loom {

/// Where rows are after some have been removed and others inserted.
class RowMapping {
public:
    /// `removed` are indexes from before, `inserted` from after.
    RowMapping(const Keel::IndexSet& removed, const Keel::IndexSet& inserted);

    /// Those of the rows that remain.
    Keel::IndexSet map(const Keel::IndexSet& rows) const;
    /// Nothing for a row that was removed.
    std::optional<int> map(int row) const;
    /// The row, or the next one that remains; that may be past the end.
    int nearest(int row) const;

private:
    /// A run of rows that stay together.
    struct Run {
        Keel::IndexSet::Range before;
        int shift = 0;
    };

    std::vector<Run>::const_iterator firstRunEndingAfter(int row) const;

    std::vector<Run> _runs;
};

} // namespace Loom
