#pragma once

#include "Forward.h"
#include "RodorizProjectMetadata.h"

#include <Keel/Weak.h>

namespace Rodoriz {

/// What the host decides for each project: how it is set up, opened and renamed.
class RodorizAppDelegate : public virtual Keel::WeaklyReferenced {
public:
    /// Asked each time the picker shows the project. Never null.
    virtual ConfiguratorRef rodorizAppConfiguratorFor(RodorizApp& app, const RodorizProjectMetadata& project) = 0;
    /// Null when the project cannot be opened.
    virtual std::shared_ptr<OrvKit::CoreDataStackProviding>
    rodorizAppStackProviderFor(RodorizApp& app, const RodorizProjectMetadata& project) = 0;
    /// The project still has its old title.
    virtual void rodorizAppDidChangeTitle(RodorizApp& app, const QString& title,
                                          const RodorizProjectMetadata& project) = 0;
};

} // namespace Rodoriz
