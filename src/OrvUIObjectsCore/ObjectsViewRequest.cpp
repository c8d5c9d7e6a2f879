/*
 * Leads from a request of any kind to the coordinator that keeps its rows. The kind selects both
 * the coordinator class and the payload type taken out with as(), so the two must agree in each
 * case.
 */
#include "ObjectsViewRequest.h"

#include "EntityCoordinator.h"
#include "FetchRequestCoordinator.h"
#include "FetchedPropertyCoordinator.h"
#include "OrderedToManyRelationshipCoordinator.h"
#include "ToManyRelationshipCoordinator.h"

#include <Keel/Fatal.h>

namespace OrvUIObjectsCore {

std::shared_ptr<Request> ObjectsViewRequest::graphRequest() const
{
    // The stated return type is needed because std::visit wants one type for all alternatives;
    // each pointer is converted to the shared base.
    return std::visit([](const auto& request) -> std::shared_ptr<Request> { return request; }, _payload);
}

std::unique_ptr<Coordinator> ObjectsViewRequest::makeCoordinator() const
{
    switch (kind()) {
    case Kind::Entity:
        return std::make_unique<EntityCoordinator>(as<EntityRequest>());
    case Kind::ToMany:
        return std::make_unique<ToManyRelationshipCoordinator>(as<ToManyRelationshipRequest>());
    case Kind::OrderedToMany:
        return std::make_unique<OrderedToManyRelationshipCoordinator>(as<OrderedToManyRelationshipRequest>());
    case Kind::FetchRequest:
        return std::make_unique<FetchRequestCoordinator>(as<FetchRequestTemplateRequest>());
    case Kind::FetchedProperty:
        return std::make_unique<FetchedPropertyCoordinator>(as<FetchedPropertyRequest>());
    }
    // Reached only by a value outside the cases above, each of which returns.
    Keel::fatal("Unknown kind of request");
}

} // namespace OrvUIObjectsCore
