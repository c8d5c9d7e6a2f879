/*
 * Turns context changes into row instructions for an ordered relationship, by comparing the rows
 * shown so far with the members as they are now. The members are read from the owner itself, and
 * the list is compared only when the changes could have altered it.
 */
#include "OrderedToManyRelationshipCoordinator.h"

#include "ChangeDiff.h"
#include "OrderedDifference.h"

#include <OrvKit/CoreDataChanges.h>

namespace OrvUIObjectsCore {

OrderedToManyRelationshipCoordinator::OrderedToManyRelationshipCoordinator(
    std::shared_ptr<OrderedToManyRelationshipRequest> request)
    : _request(std::move(request))
{}

void OrderedToManyRelationshipCoordinator::deleteObjects(const ObjectList& objects)
{
    _request->context()->deleteObjects(objects);
}

std::optional<UiInstructionResult>
OrderedToManyRelationshipCoordinator::contextDidChange(const CoreDataChanges& changes)
{
    const ObjectRef& owner = _request->object();
    // Without an inverse, deleting a member does not update the owner.
    const bool mayHaveOtherMembers = changes.hasChanges(_request->relationship(), owner)
                                     || changes.insertions.contains(owner) || changes.refreshes.contains(owner)
                                     || !objects().indexesSharedWith(changes.deletions).isEmpty();
    // Must run before adopt(), while objects() is still the old list that the deletions refer to.
    UiInstructions instructions = mayHaveOtherMembers ? orderedDifference(objects(), fetchObjects())
                                                      : UiInstructions{.resultingObjects = objects()};
    instructions.reloads = reloadsOfChangedObjects(instructions.resultingObjects, changes);
    // Needs the insertions to be set, since it takes those rows out of the reloads.
    instructions.reloadNoInsertedRows();
    // Once the members were compared, the result is adopted even if it turns out to be empty.
    if (!mayHaveOtherMembers && instructions.reloads.empty())
        return std::nullopt;
    return adopt(std::move(instructions));
}

ObjectList OrderedToManyRelationshipCoordinator::fetchObjects()
{
    ObjectList members = _request->orderedObjects();
    // The relationship can still list objects that the context is about to delete, so they are
    // taken out here.
    members.remove(members.indexesSharedWith(_request->context()->deletedObjects()));
    return members;
}

} // namespace OrvUIObjectsCore
