#pragma once

#include "Coordinator.h"
#include "Request.h"

namespace OrvUIObjectsCore {

/// The rows of one objects table for an ordered to-many relationship of one object.
/// They are always the whole relationship, in its order: sorting and filtering change nothing.
class OrderedToManyRelationshipCoordinator final : public Coordinator {
public:
    explicit OrderedToManyRelationshipCoordinator(std::shared_ptr<OrderedToManyRelationshipRequest> request);

    const std::shared_ptr<OrderedToManyRelationshipRequest>& request() const { return _request; }

    ObjectRef addObject() override { return _request->addObject(); }
    void deleteObjects(const ObjectList& objects) override;
    std::optional<UiInstructionResult> contextDidChange(const CoreDataChanges& changes) override;

protected:
    ObjectList fetchObjects() override;

private:
    std::shared_ptr<OrderedToManyRelationshipRequest> _request;
};

} // namespace OrvUIObjectsCore
