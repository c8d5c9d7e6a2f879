#pragma once

#include "FetchingCoordinator.h"

namespace OrvUIObjectsCore {

/// The rows of one objects table for all objects of an entity.
class EntityCoordinator final : public FetchingCoordinator {
public:
    explicit EntityCoordinator(std::shared_ptr<EntityRequest> request)
        : FetchingCoordinator(std::move(request))
    {}

    ObjectRef addObject() override { return request().addObject(); }
};

} // namespace OrvUIObjectsCore
