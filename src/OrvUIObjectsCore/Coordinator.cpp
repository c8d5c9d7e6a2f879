#include "Coordinator.h"

#include <Keel/ExceptionError.h>
#include <OrvKit/CoreDataChanges.h>

namespace OrvUIObjectsCore {

void Coordinator::performFetch()
{
    _objects = fetchObjects();
    _fetchFailure.reset();
}

UiInstructionResult Coordinator::refetch()
{
    try {
        performFetch();
    } catch (const Keel::ExceptionError& error) {
        _fetchFailure = error.message();
    }
    return UiInstructionResult::completeReload();
}

UiInstructionResult Coordinator::applySortDescriptors(const std::vector<NSSortDescriptor>&)
{
    return UiInstructionResult::completeReload();
}

UiInstructionResult Coordinator::applyPredicate(const PredicateRef&)
{
    return UiInstructionResult::completeReload();
}

UiInstructionResult Coordinator::refresh()
{
    return refetch();
}

std::optional<UiInstructionResult> Coordinator::contextDidSave(const CoreDataChanges& changes)
{
    return saveAsUpdates(changes);
}

std::optional<UiInstructionResult> Coordinator::saveAsUpdates(const CoreDataChanges& changes)
{
    // To a table a save is a round of updates: its insertions and deletions were reported before it. What it
    // refreshed has new values in derived attributes.
    ObjectSet named = changes.insertions;
    named.insert(changes.refreshes.begin(), changes.refreshes.end());
    CoreDataChanges saved;
    saved.updates = changes.updates.adding(ObjectList(named)).adding(changes.saved);
    return contextDidChange(saved);
}

UiInstructionResult Coordinator::adopt(UiInstructions instructions)
{
    _objects = instructions.resultingObjects;
    return instructions;
}

} // namespace OrvUIObjectsCore
