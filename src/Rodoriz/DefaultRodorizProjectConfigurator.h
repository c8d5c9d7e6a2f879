#pragma once

#include "DefaultOrvSetupVC.h"
#include "RodorizProjectConfigurator.h"

#include <Keel/Publisher.h>

namespace Rodoriz {

/// The configurator of a project that is a record of the project store.
class DefaultRodorizProjectConfigurator final : public RodorizProjectConfigurator {
public:
    explicit DefaultRodorizProjectConfigurator(Cabinet::SBProject project);

    DefaultOrvSetupVC& viewController() override { return _viewController; }
    std::optional<QString> reasonItCannotOpen() override;

private:
    DefaultOrvSetupVC _viewController;
    /// The record can change in any window, or in the setup screen of this one.
    Keel::Subscription _recordChanges;
};

} // namespace Rodoriz
