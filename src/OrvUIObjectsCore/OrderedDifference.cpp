/*
 * Works out which rows to remove and insert to turn one object list into another. It trims the
 * ends that both lists share, matches the objects of the two middles by ID, and keeps a longest
 * set of them whose relative order is unchanged. Whatever else the middles hold is deleted by its
 * old position or inserted at its new one.
 */
#include "OrderedDifference.h"

namespace OrvUIObjectsCore {

namespace {

/// The indexes of a longest ascending run of the values, which need not be adjacent.
std::vector<int> longestAscendingSubsequence(const std::vector<int>& values)
{
    // Entry n is the index of the smallest value so far that ends an ascending run of n + 1
    // values. The values found through it therefore ascend, which the binary search relies on. For
    // 2, 0, 1 it goes from [0] to [1] to [1, 2].
    std::vector<int> lastOfLength;
    std::vector<int> predecessors(values.size());
    for (int index = 0; index < std::ssize(values); ++index) {
        const auto slot = std::ranges::lower_bound(lastOfLength, values[index], {}, [&](int at) { return values[at]; });
        predecessors[index] = slot == lastOfLength.begin() ? -1 : *(slot - 1);
        if (slot == lastOfLength.end())
            lastOfLength.push_back(index);
        else
            *slot = index;
    }

    std::vector<int> indexes;
    // The predecessors lead from the last element back to the first, hence the reversal
    // afterwards. Empty input starts at -1 and yields nothing.
    for (int index = lastOfLength.empty() ? -1 : lastOfLength.back(); index >= 0; index = predecessors[index])
        indexes.push_back(index);
    std::ranges::reverse(indexes);
    return indexes;
}

/// The indexes of the range that are not among the given ones, which ascend.
Keel::IndexSet rangeWithout(Keel::IndexSet::Range range, const std::vector<int>& indexes)
{
    Keel::IndexSet rest;
    for (const int index : indexes) {
        // Ranges exclude their end: 0 to 5 without 1 and 3 leaves 0, 2 and 4.
        rest.insertRange({range.begin, index});
        range.begin = index + 1;
    }
    rest.insertRange(range);
    return rest;
}

} // namespace

UiInstructions orderedDifference(const ObjectList& before, const ObjectList& after)
{
    // Most changes are local, so the ends that agree are left out of the search.
    int begin = 0;
    int endBefore = before.size();
    int endAfter = after.size();
    while (begin < std::min(endBefore, endAfter) && before.objectID(begin) == after.objectID(begin))
        ++begin;
    // Stopping at begin keeps a row from being counted in both ends.
    while (begin < std::min(endBefore, endAfter) && before.objectID(endBefore - 1) == after.objectID(endAfter - 1)) {
        --endBefore;
        --endAfter;
    }

    std::unordered_map<NSManagedObjectID, int> positionsBefore;
    positionsBefore.reserve(endBefore - begin);
    for (int index = begin; index < endBefore; ++index)
        positionsBefore.emplace(before.objectID(index), index);
    std::vector<int> sharedBefore;
    std::vector<int> sharedAfter;
    for (int index = begin; index < endAfter; ++index) {
        if (const auto position = positionsBefore.find(after.objectID(index)); position != positionsBefore.end()) {
            sharedBefore.push_back(position->second);
            sharedAfter.push_back(index);
        }
    }

    // From A B C to C A B, sharedBefore is 2, 0, 1 and the run keeps A and B. Position 2 is then
    // deleted and position 0 inserted, so C moves.
    std::vector<int> keptBefore;
    std::vector<int> keptAfter;
    for (const int index : longestAscendingSubsequence(sharedBefore)) {
        keptBefore.push_back(sharedBefore[index]);
        keptAfter.push_back(sharedAfter[index]);
    }
    return {.insertions = rangeWithout({begin, endAfter}, keptAfter),
            .deletions = rangeWithout({begin, endBefore}, keptBefore),
            .resultingObjects = after};
}

} // namespace OrvUIObjectsCore
