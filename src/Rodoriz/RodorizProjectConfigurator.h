#pragma once

#include <Loom/ViewController.h>

namespace Rodoriz {

/// Supplies the setup view of one project, which the picker's detail pane embeds.
class RodorizProjectConfigurator {
public:
    virtual ~RodorizProjectConfigurator() = default;

    /// Owned by the configurator.
    virtual Loom::ViewController& viewController() = 0;
};

} // namespace Rodoriz
