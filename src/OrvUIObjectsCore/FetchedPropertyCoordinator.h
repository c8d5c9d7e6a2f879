#pragma once

#include "Coordinator.h"
#include "Request.h"

namespace OrvUIObjectsCore {

/// The rows of one objects table for a fetched property of one object. The list changes only when it is refreshed;
/// its cells follow edits. Nothing can be sorted, filtered, added or deleted.
class FetchedPropertyCoordinator final : public Coordinator {
public:
    explicit FetchedPropertyCoordinator(std::shared_ptr<FetchedPropertyRequest> request);

    std::optional<UiInstructionResult> contextDidChange(const CoreDataChanges& changes) override;

protected:
    ObjectList fetchObjects() override;

private:
    std::shared_ptr<FetchedPropertyRequest> _request;
};

} // namespace OrvUIObjectsCore
