#pragma once

// Turning a context's changes into row instructions. None of this makes an object that was not changed, and each
// costs the length of the list plus the number of changes.

#include "UiInstructions.h"

#include <Persistence/context/NSManagedObjectContext.h>

namespace OrvUIObjectsCore {

using Persistence::RowUpdate;

/// For a list of the entity's objects that satisfy the predicate. Rows updated by their IDs are made into objects only
/// where the predicate may read the value that they were given. Rows keep their order and new ones come last, first
/// the inserted objects and then the updated ones. No object is listed twice, and a deleted one never. An object for
/// which the predicate cannot be evaluated stays where it is.
UiInstructions changeDiff(const ObjectList& objects, const CoreDataChanges& changes, const NSEntityDescription* entity,
                          const PredicateRef& predicate);

/// One instruction for each listed object that the changes name.
std::set<ReloadInstruction> reloadsOfChangedObjects(const ObjectList& objects, const CoreDataChanges& changes);

/// Whether the rows can be of the entity, by the entity of their attribute.
bool mayHoldObjectsOf(const RowUpdate& rows, const NSEntityDescription* entity);

/// The listed objects that the changes updated by their IDs, to be drawn again whole.
Keel::IndexSet rowsOfUpdatedRows(const ObjectList& objects, const CoreDataChanges& changes);

/// For a save that refreshed nothing: the rows of the listed objects that it inserted or updated, to be drawn again
/// whole. Nothing when an update names what changed, which only changeDiff can place.
std::optional<Keel::IndexSet> rowsOfSavedObjects(const ObjectList& objects, const CoreDataChanges& changes);

} // namespace OrvUIObjectsCore
