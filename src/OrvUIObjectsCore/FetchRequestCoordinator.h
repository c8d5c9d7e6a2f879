#pragma once

#include "FetchingCoordinator.h"

namespace OrvUIObjectsCore {

/// The rows of one objects table for a fetch-request template, whose variables are bound to the empty string.
/// Nothing can be added.
class FetchRequestCoordinator final : public FetchingCoordinator {
public:
    explicit FetchRequestCoordinator(const std::shared_ptr<FetchRequestTemplateRequest>& request);

    /// With a fetch limit, changes can push rows out and bring others in, so the rows are fetched afresh.
    std::optional<UiInstructionResult> contextDidChange(const CoreDataChanges& changes) override;
    /// With a fetch limit, a save is a round of updates, as for a change.
    std::optional<UiInstructionResult> contextDidSave(const CoreDataChanges& changes) override;

protected:
    NSFetchRequest baseFetchRequest() const override { return _instantiatedTemplate; }

private:
    NSFetchRequest _instantiatedTemplate;
};

} // namespace OrvUIObjectsCore
