/*
 * Shows the path of the command runner and passes the user's choice on. A chosen file is only
 * emitted; the stored value changes when the owner calls setIntegrationPreferences.
 */
#include "IntegrationVC.h"

#include "PreferencesGridView.h"

namespace OrvSettings {

// Emits no choice, so the owner can answer one from here without a loop.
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
    connect(_xcrunPathPicker, &Loom::SingleFilePickerPopupButton::fileChosen, this,
            [this](const std::optional<QUrl>& url) {
                // Without a URL there is no choice to report.
                if (url)
                    Q_EMIT integrationPreferencesChosen(Preferences::Integration{url});
            });

    auto* grid = new PreferencesGridView;
    grid->addRow("xcrun Executable:", _xcrunPathPicker);
    setView(grid->makePaneView());
}

} // namespace OrvSettings
