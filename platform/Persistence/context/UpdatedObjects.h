#pragma once

#include "ObjectList.h"

namespace Persistence {

/// The objects that a change updated, by their IDs whether or not they have been made, as deletions travel: a value
/// set on a million objects is one group of a million IDs, and makes none of them.
struct UpdatedObjects {
    /// Objects that changed in the same properties.
    struct Group {
        /// Their positions in `objects`.
        Keel::IndexSet positions;
        /// Nothing where the update does not say, as after a save: every property may have changed.
        std::vector<const NSPropertyDescription*> properties;
    };
    /// The objects, and what changed in them; an object may come in several.
    using Updates = std::vector<std::pair<ObjectList, std::vector<const NSPropertyDescription*>>>;

    /// In the order of their IDs, each once.
    ObjectList objects;
    /// An object may be in several.
    std::vector<Group> groups;

    /// The lists may hold the same objects, in any order.
    static UpdatedObjects of(const Updates& updates);

    bool isEmpty() const { return objects.isEmpty(); }
    /// The same with more objects, which may be among these already.
    UpdatedObjects adding(const ObjectList& objects, std::vector<const NSPropertyDescription*> properties = {}) const;
    /// Those of its objects at the positions.
    UpdatedObjects objectsAt(const Keel::IndexSet& positions) const;
    /// The objects of the group.
    ObjectList objectsOf(const Group& group) const { return objects.objectsAt(group.positions); }
};

} // namespace Persistence
