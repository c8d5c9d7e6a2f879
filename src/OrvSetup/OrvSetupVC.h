#pragma once

#include "ModelConfigurationVC.h"
#include "StoreConfigurationVC.h"

#include <Keel/Callback.h>

namespace OrvSetup {

/// The screen on which a project's store and model are chosen. It writes nothing into the project itself.
class OrvSetupVC final : public Loom::ViewController {
public:
    struct Configuration {
        std::vector<ModelItem> modelItems;
        std::optional<int> selectedModelItemIndex;
        std::vector<StoreItem> storeItems;
    };

    /// A model location was dropped.
    Keel::Callback<void(const std::optional<QUrl>&)> onModelUrl;
    /// A store was chosen or created.
    Keel::Callback<void(const std::optional<QUrl>&)> onStoreUrl;
    /// A model row was selected, by the user or by a configuration.
    Keel::Callback<void(const std::optional<ModelItem>&)> onModel;

    const std::optional<Configuration>& configuration() const { return _configuration; }
    void setConfiguration(std::optional<Configuration> configuration);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void configure();

    std::optional<Configuration> _configuration;
    ModelConfigurationVC _modelVC;
    StoreConfigurationVC _storeVC;
};

} // namespace OrvSetup
