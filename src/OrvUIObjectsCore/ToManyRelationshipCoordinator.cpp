/*
 * Keeps the fetched rows of an unordered relationship up to date. With a mutual inverse, the
 * context's changes are passed on as they are. Without one, the coordinator remembers the members
 * and adds whoever joined or left to the updated objects.
 */
#include "ToManyRelationshipCoordinator.h"

#include "OrderedDifference.h"

#include <OrvKit/CoreDataChanges.h>

namespace OrvUIObjectsCore {

ToManyRelationshipCoordinator::ToManyRelationshipCoordinator(std::shared_ptr<ToManyRelationshipRequest> request)
    : FetchingCoordinator(request)
    , _request(std::move(request))
{}

std::optional<UiInstructionResult> ToManyRelationshipCoordinator::contextDidChange(const CoreDataChanges& changes)
{
    if (!_knownMembers)
        return uiInstructionResult(changes);

    // Whoever has joined or left counts as updated, as it would be with an inverse.
    const ObjectList members = _request->members();
    // Deletions are positions in the known members and insertions are positions in the new ones,
    // so each must be looked up in its own list before _knownMembers is replaced.
    const UiInstructions difference = orderedDifference(*_knownMembers, members);
    CoreDataChanges completed = changes;
    completed.updates = changes.updates.adding(_knownMembers->objectsAt(difference.deletions))
                            .adding(members.objectsAt(difference.insertions));
    _knownMembers = members;
    return uiInstructionResult(completed);
}

ObjectList ToManyRelationshipCoordinator::fetchObjects()
{
    const auto* inverse = _request->relationship()->inverseRelationship();
    // The same test as in ToManyRelationshipRequest::predicate(), and the two must agree: members
    // are remembered exactly where the predicate lists them.
    if (!inverse || inverse->inverseRelationship() != _request->relationship())
        _knownMembers = _request->members();
    return FetchingCoordinator::fetchObjects();
}

} // namespace OrvUIObjectsCore
