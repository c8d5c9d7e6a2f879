#pragma once

#include "ModelConfigurationVC.h"
#include "StoreConfigurationVC.h"

namespace OrvSetup {

/// The locations that the setup screen offers.
struct OrvSetupConfiguration {
    std::vector<ModelItem> modelItems;
    std::optional<int> selectedModelItemIndex;
    std::vector<StoreItem> storeItems;
    /// Where the file dialogs start: the folder of the store, or else that of the model.
    std::optional<QUrl> fileFolder;
};

/// The screen on which a project's store and model are chosen. It writes nothing into the project itself.
class OrvSetupVC final : public Loom::ConfiguredViewController<OrvSetupConfiguration> {
    Q_OBJECT

Q_SIGNALS:
    /// A model location was dropped, or chosen in the file dialog.
    void modelUrlChosen(const std::optional<QUrl>& url);
    /// A store was chosen or created.
    void storeUrlChosen(const std::optional<QUrl>& url);
    /// A model row was selected, by the user or by a configuration.
    void modelChosen(const std::optional<OrvSetup::ModelItem>& item);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void applyConfiguration() override;

    ModelConfigurationVC _modelVC;
    StoreConfigurationVC _storeVC;
};

} // namespace OrvSetup
