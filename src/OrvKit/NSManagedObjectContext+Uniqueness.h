#pragma once

// Which unsaved objects break a uniqueness constraint, long before a save is refused.

#include "Forward.h"

#include <Persistence/context/NSManagedObjectContext.h>

namespace OrvKit {

/// An inserted or updated object that holds the same values as others under one constraint. Nil equals nil.
struct ConstraintConflict {
    ObjectRef object;
    QStringList constraint;
    /// Never empty.
    ObjectList conflictingObjects;

    bool operator==(const ConstraintConflict&) const = default;
};

/// For each object its conflicts, at least one, in the model's order: those of inherited constraints come first.
using ConstraintConflicts = std::unordered_map<NSManagedObjectID, std::vector<ConstraintConflict>>;

/// Of all inserted and updated objects.
ConstraintConflicts detectConstraintConflicts(const ContextRef& context);
/// Nothing when the object has no conflict or is deleted.
std::optional<std::vector<ConstraintConflict>> detectConstraintConflicts(const ContextRef& context,
                                                                         const ObjectRef& object);

} // namespace OrvKit
