#pragma once

// Which unsaved objects break a uniqueness constraint, long before a save is refused.

#include "CoreDataChanges.h"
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
/// Of the given objects, which need not be inserted or updated.
ConstraintConflicts detectConstraintConflicts(const ContextRef& context, const ObjectSet& objects);
/// The conflicts after a change, from those before it: only objects that have just become updated are checked, unless
/// the change inserts, deletes, refreshes or edits a constrained value, which may affect any object.
ConstraintConflicts updatedConstraintConflicts(const ContextRef& context, ConstraintConflicts conflicts,
                                               const CoreDataChanges& changes);
/// Nothing when the object has no conflict or is deleted.
std::optional<std::vector<ConstraintConflict>> detectConstraintConflicts(const ContextRef& context,
                                                                         const ObjectRef& object);

} // namespace OrvKit
