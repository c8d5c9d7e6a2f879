/*
 * Builds lists of updated objects whose groups point into one shared list by position. A group's
 * positions have meaning only beside the list they were counted in, so whatever changes the list
 * must count them again: adding turns the groups back into lists of objects and builds everything
 * anew, and picking renumbers what is left.
 */
#include "UpdatedObjects.h"

namespace Persistence {

namespace {

/// The positions of the set that the kept ones hold too, counted among the kept ones.
Keel::IndexSet renumbered(const Keel::IndexSet& set, const Keel::IndexSet& kept)
{
    Keel::IndexSet result;
    auto range = set.ranges().begin();
    int rank = 0;
    // With the set [2,5) and the kept [1,3) and [4,6), the first kept range gives [1,2) and raises
    // the rank to 2, and the second gives [2,3): positions 2 and 4 are the second and third of
    // those kept.
    for (const auto& [begin, end] : kept.ranges()) {
        while (range != set.ranges().end() && range->end <= begin)
            ++range;
        // A copy walks ahead, because a range may reach past this kept range into the next, which
        // must still find it.
        for (auto overlapping = range; overlapping != set.ranges().end() && overlapping->begin < end; ++overlapping) {
            const int from = std::max(begin, overlapping->begin);
            const int to = std::min(end, overlapping->end);
            result.insertRange({rank + from - begin, rank + to - begin});
        }
        rank += end - begin;
    }
    return result;
}

} // namespace

UpdatedObjects UpdatedObjects::of(const Updates& updates)
{
    std::vector<ObjectList> lists;
    for (const auto& [objects, properties] : updates)
        lists.push_back(objects);
    UpdatedObjects updated{.objects = ObjectList::inOrderOfIDs(lists)};
    for (const auto& [objects, properties] : updates) {
        if (!objects.isEmpty())
            updated.groups.push_back({updated.objects.indexesSharedWith(objects), properties});
    }
    return updated;
}

UpdatedObjects UpdatedObjects::adding(const ObjectList& added,
                                      std::vector<const NSPropertyDescription*> properties) const
{
    if (added.isEmpty())
        return *this;
    Updates updates;
    for (const Group& group : groups)
        updates.emplace_back(objectsOf(group), group.properties);
    updates.emplace_back(added, std::move(properties));
    return of(updates);
}

UpdatedObjects UpdatedObjects::objectsAt(const Keel::IndexSet& positions) const
{
    if (positions.count() == objects.size())
        return *this;
    UpdatedObjects kept{.objects = objects.objectsAt(positions)};
    for (const Group& group : groups) {
        if (Keel::IndexSet shared = renumbered(group.positions, positions); !shared.isEmpty())
            kept.groups.push_back({std::move(shared), group.properties});
    }
    return kept;
}

} // namespace Persistence
