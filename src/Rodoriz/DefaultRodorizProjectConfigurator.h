#pragma once

#include "DefaultOrvSetupVC.h"
#include "RodorizProjectConfigurator.h"

namespace Rodoriz {

/// The configurator of a project that is a record of the project store.
class DefaultRodorizProjectConfigurator final : public RodorizProjectConfigurator {
public:
    explicit DefaultRodorizProjectConfigurator(Cabinet::SBProject project)
        : _viewController(std::move(project))
    {}

    DefaultOrvSetupVC& viewController() override { return _viewController; }

private:
    DefaultOrvSetupVC _viewController;
};

} // namespace Rodoriz
