/*
 * Shows what a fetched property gives for one object, reading the list only on a fetch and
 * otherwise just redrawing the rows whose objects changed.
 */
#include "FetchedPropertyCoordinator.h"

#include "ChangeDiff.h"

namespace OrvUIObjectsCore {

FetchedPropertyCoordinator::FetchedPropertyCoordinator(std::shared_ptr<FetchedPropertyRequest> request)
    : _request(std::move(request))
{}

std::optional<UiInstructionResult> FetchedPropertyCoordinator::contextDidChange(const CoreDataChanges& changes)
{
    auto reloads = reloadsOfChangedObjects(objects(), changes);
    if (reloads.empty())
        return std::nullopt;
    // The list goes back unchanged, so there is nothing to adopt.
    return UiInstructions{.reloads = std::move(reloads), .resultingObjects = objects()};
}

ObjectList FetchedPropertyCoordinator::fetchObjects()
{
    const auto* property = _request->fetchedProperty();
    // Thrown before the list is replaced; refetch() turns it into fetchFailure().
    if (!property->fetchRequest() || !property->fetchRequest()->entity)
        throw Keel::ExceptionError(QString("The model does not say what “%1” fetches.").arg(property->name()));
    return _request->object()->refetch(property);
}

} // namespace OrvUIObjectsCore
