#pragma once

#include <initializer_list>
#include <vector>

namespace Keel {

/// A set of positions in a list, kept as ranges: a million adjacent rows cost as much as one.
class IndexSet {
public:
    /// From `begin` up to, but without, `end`.
    struct Range {
        int begin = 0;
        int end = 0;

        int size() const { return end - begin; }
        bool operator==(const Range&) const = default;
    };

    IndexSet() = default;
    IndexSet(std::initializer_list<int> indexes);
    /// The indexes may come in any order, and more than once.
    static IndexSet fromIndexes(std::vector<int> indexes);

    /// Quickest in ascending order.
    void insert(int index) { insertRange({index, index + 1}); }
    void insertRange(Range range);
    void insertAll(const IndexSet& other);

    bool isEmpty() const { return _ranges.empty(); }
    int count() const;
    bool contains(int index) const;

    /// Ascending; no two of them touch.
    const std::vector<Range>& ranges() const { return _ranges; }
    std::vector<int> indexes() const;
    /// Those that the other set does not hold.
    IndexSet without(const IndexSet& removed) const;
    /// Those that the other set holds too.
    IndexSet sharedWith(const IndexSet& other) const { return without(without(other)); }

    bool operator==(const IndexSet&) const = default;

private:
    std::vector<Range> _ranges;
};

} // namespace Keel
