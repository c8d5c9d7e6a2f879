#pragma once

#include "Change.h"
#include "ContextObserver.h"

namespace OrvKit {

/// An updated object with what changed in it, which may be nothing. Two updates of one object can differ.
struct ObjectUpdate {
    ObjectUpdate(ObjectRef object, std::unordered_set<Change> changes);
    /// From the properties that changed in the current event, with their current values. The reason plays no part.
    ObjectUpdate(ObjectRef object, ContextObserver::ChangedObjects::Reason reason);

    bool hasChanges() const { return !changes.empty(); }
    bool hasChanges(const NSRelationshipDescription* relationship, const ObjectRef& ofObject) const;
    std::unordered_set<RelatedValueChange> relationChanges() const;
    std::unordered_set<const NSPropertyDescription*> changedProperties() const;

    /// By object and changes alone, whatever their order.
    bool operator==(const ObjectUpdate& other) const;
    size_t hash() const;

    ObjectRef object;
    /// No two alike. A list rather than a set, since a change of a million objects makes a million updates of one or
    /// two changes each.
    std::vector<Change> changes;
    /// Whether the object had unsaved changes before these. Not known means no.
    bool hadChangesBefore = false;
};

} // namespace OrvKit

template <>
struct std::hash<OrvKit::ObjectUpdate> : Keel::MemberHash {};

namespace OrvKit {

using ObjectUpdateSet = std::unordered_set<ObjectUpdate>;

/// The updates of objects of the entity and of its sub-entities.
ObjectUpdateSet kindOf(const ObjectUpdateSet& updates, const NSEntityDescription* entity);

} // namespace OrvKit
