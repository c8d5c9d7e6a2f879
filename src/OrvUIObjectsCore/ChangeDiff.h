#pragma once

// Turning a context's changes into row instructions. None of this makes an object that was not changed, and each
// costs the length of the list plus the number of changes.

#include "UiInstructions.h"

#include <Persistence/context/NSManagedObjectContext.h>

namespace OrvUIObjectsCore {

using Persistence::UpdatedObjects;

/// For a list of the entity's objects that satisfy the predicate. Updated objects are made and placed one by one only
/// where the predicate may read what changed in them; the others keep their places. Rows keep their order and new ones
/// come last, first the inserted objects and then the updated ones. No object is listed twice, and a deleted one
/// never. An object for which the predicate cannot be evaluated stays where it is.
UiInstructions changeDiff(const ObjectList& objects, const CoreDataChanges& changes, const NSEntityDescription* entity,
                          const PredicateRef& predicate);

/// The rows of the listed objects that the changes name, with what changed in them.
std::vector<ReloadInstruction> reloadsOfChangedObjects(const ObjectList& objects, const CoreDataChanges& changes);

/// Whether the updates may name objects of the entity or its sub-entities.
bool mayUpdateObjectsOf(const UpdatedObjects& updates, const NSEntityDescription* entity);

/// For a save that refreshed nothing and whose updates name no properties: the rows of the listed objects that it
/// inserted or updated, to be drawn again whole. Nothing otherwise, since only changeDiff can place them.
std::optional<Keel::IndexSet> rowsOfSavedObjects(const ObjectList& objects, const CoreDataChanges& changes);

} // namespace OrvUIObjectsCore
