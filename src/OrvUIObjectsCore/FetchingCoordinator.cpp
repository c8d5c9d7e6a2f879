/*
 * Builds every fetch from three layers: the base request, which subclasses may replace, the
 * applied predicate and the sort descriptors. Sorting and filtering store their setting and fetch
 * again, whereas change reports are worked into the present list by changeDiff() and adopted.
 */
#include "FetchingCoordinator.h"

#include "ChangeDiff.h"
#include "NSEntityDescription+Properties.h"

#include <Persistence/predicate/NSCompoundPredicate.h>

namespace OrvUIObjectsCore {

using Persistence::NSCompoundPredicate;

FetchingCoordinator::FetchingCoordinator(std::shared_ptr<Request> request)
    : _request(std::move(request))
{}

std::vector<NSSortDescriptor> FetchingCoordinator::effectiveSortDescriptors() const
{
    if (_appliedSortDescriptors.empty())
        return {bestSortDescriptor(_request->entity())};
    return _appliedSortDescriptors;
}

UiInstructionResult FetchingCoordinator::applySortDescriptors(const std::vector<NSSortDescriptor>& descriptors)
{
    // Stored before the fetch, because fetchRequest() reads it. It stays in force even when the
    // fetch fails.
    _appliedSortDescriptors = descriptors;
    return refetch();
}

UiInstructionResult FetchingCoordinator::applyPredicate(const PredicateRef& predicate)
{
    _appliedPredicate = predicate;
    return refetch();
}

void FetchingCoordinator::deleteObjects(const ObjectList& objects)
{
    // The list is not touched here; the rows go when the change report arrives.
    _request->context()->deleteObjects(objects);
}

std::optional<UiInstructionResult> FetchingCoordinator::contextDidChange(const CoreDataChanges& changes)
{
    return uiInstructionResult(changes);
}

std::optional<UiInstructionResult> FetchingCoordinator::contextDidSave(const CoreDataChanges& changes)
{
    auto rows = rowsOfSavedObjects(objects(), changes);
    // No value means that rows alone cannot describe the save, unlike an empty set, which means
    // that no listed row is concerned.
    if (!rows)
        return saveAsUpdates(changes);
    UiInstructions instructions{.resultingObjects = objects()};
    if (!rows->isEmpty())
        instructions.reloads.push_back({std::move(*rows), {}});
    return instructions;
}

UiInstructionResult FetchingCoordinator::uiInstructionResult(const CoreDataChanges& changes)
{
    // Uses the same combined predicate as a fetch, so changed objects must pass the filter too.
    return adopt(changeDiff(objects(), changes, _request->entity(), fetchRequest().predicate));
}

NSFetchRequest FetchingCoordinator::baseFetchRequest() const
{
    NSFetchRequest request;
    request.entity = _request->entity();
    request.predicate = _request->predicate();
    return request;
}

ObjectList FetchingCoordinator::fetchObjects()
{
    return _request->context()->fetch(fetchRequest());
}

NSFetchRequest FetchingCoordinator::fetchRequest() const
{
    NSFetchRequest request = baseFetchRequest();
    // The filter only narrows the request. Until one is applied it is the true predicate, which
    // takes nothing away.
    request.predicate = NSCompoundPredicate::andPredicate({request.predicate, _appliedPredicate});
    request.sortDescriptors = effectiveSortDescriptors();
    return request;
}

} // namespace OrvUIObjectsCore
