#pragma once

#include "FetchingCoordinator.h"

namespace OrvUIObjectsCore {

/// The rows of one objects table for an unordered to-many relationship of one object.
class ToManyRelationshipCoordinator final : public FetchingCoordinator {
public:
    explicit ToManyRelationshipCoordinator(std::shared_ptr<ToManyRelationshipRequest> request);

    ObjectRef addObject() override { return _request->addObject(); }
    std::optional<UiInstructionResult> contextDidChange(const CoreDataChanges& changes) override;

protected:
    ObjectList fetchObjects() override;

private:
    std::shared_ptr<ToManyRelationshipRequest> _request;
    /// Only for a relationship without an inverse, whose members do not change when they join or leave.
    std::optional<ObjectList> _knownMembers;
};

} // namespace OrvUIObjectsCore
