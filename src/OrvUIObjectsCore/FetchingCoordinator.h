#pragma once

#include "Coordinator.h"
#include "Request.h"

namespace OrvUIObjectsCore {

using Persistence::NSSortDescriptor;

/// The base of the coordinators whose rows are the result of a fetch.
/// Rows come and go only through change reports; sorting and filtering refetch.
class FetchingCoordinator : public Coordinator {
public:
    const std::vector<NSSortDescriptor>& appliedSortDescriptors() const { return _appliedSortDescriptors; }
    const PredicateRef& appliedPredicate() const { return _appliedPredicate; }

    /// The applied ones, or else the entity's best.
    std::vector<NSSortDescriptor> effectiveSortDescriptors() const override;
    UiInstructionResult applySortDescriptors(const std::vector<NSSortDescriptor>& descriptors) override;
    bool isFiltered() const override { return _appliedPredicate->constantValue() != true; }
    UiInstructionResult applyPredicate(const PredicateRef& predicate) override;
    void deleteObjects(const ObjectList& objects) override;
    std::optional<UiInstructionResult> contextDidChange(const CoreDataChanges& changes) override;
    /// A save changes no values but those of the objects that it refreshes, so without those every row stays.
    std::optional<UiInstructionResult> contextDidSave(const CoreDataChanges& changes) override;

    /// Brings the list up to date with the changes.
    UiInstructionResult uiInstructionResult(const CoreDataChanges& changes);

protected:
    explicit FetchingCoordinator(std::shared_ptr<Request> request);

    Request& request() const { return *_request; }
    /// What the request asks for, before sorting and filtering.
    virtual NSFetchRequest baseFetchRequest() const;
    ObjectList fetchObjects() override;

private:
    NSFetchRequest fetchRequest() const;

    std::shared_ptr<Request> _request;
    std::vector<NSSortDescriptor> _appliedSortDescriptors;
    PredicateRef _appliedPredicate = NSPredicate::truePredicate();
};

} // namespace OrvUIObjectsCore
