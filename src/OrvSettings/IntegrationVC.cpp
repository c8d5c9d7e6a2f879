#include "IntegrationVC.h"

#include "PreferencesGridView.h"

#include <Keel/Callback.h>

namespace OrvSettings {

void IntegrationVC::setIntegrationPreferences(const Preferences::Integration& preferences)
{
    _integrationPreferences = preferences;
    if (isViewLoaded())
        _xcrunPathPicker->setConfiguration({preferences.xcrunUrl});
}

void IntegrationVC::loadView()
{
    _xcrunPathPicker = new Loom::SingleFilePickerPopupButton;
    _xcrunPathPicker->setConfiguration({_integrationPreferences.xcrunUrl});
    _xcrunPathPicker->onFileUrl = [this](const std::optional<QUrl>& url) {
        if (url)
            Keel::notify(onIntegrationPreferences, Preferences::Integration{url});
    };

    auto* grid = new PreferencesGridView;
    grid->addRow("xcrun Executable:", _xcrunPathPicker);
    setView(grid->makePaneView());
}

} // namespace OrvSettings
