#pragma once

#include "RodorizAppDelegate.h"

#include <OrvKit/ModelCompiler.h>

namespace Rodoriz {

/// The application delegate for projects that are records of the project store.
class DefaultRodorizAppDelegate : public RodorizAppDelegate, public OrvKit::ModelCompilerProvider {
public:
    /// The same store as the application object's.
    const std::shared_ptr<Cabinet::Store>& store() const { return _store; }
    void setStore(std::shared_ptr<Cabinet::Store> store) { _store = std::move(store); }

    ConfiguratorRef rodorizAppConfiguratorFor(RodorizApp& app, const RodorizProjectMetadata& project) override;
    /// Opens no file. Null while the project has a reason not to open.
    std::shared_ptr<OrvKit::CoreDataStackProviding>
    rodorizAppStackProviderFor(RodorizApp& app, const RodorizProjectMetadata& project) override;
    void rodorizAppDidChangeTitle(RodorizApp& app, const QString& title,
                                  const RodorizProjectMetadata& project) override;

    /// Runs /usr/bin/xcrun, whatever the preferences say.
    std::shared_ptr<OrvKit::ModelCompiler> modelCompiler() override;

private:
    Cabinet::Store& requiredStore() const;

    std::shared_ptr<Cabinet::Store> _store;
};

} // namespace Rodoriz
