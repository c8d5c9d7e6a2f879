#pragma once

#include "Preferences.h"

#include <Loom/SingleFilePickerPopupButton.h>
#include <Loom/ViewController.h>

namespace OrvSettings {

/// The Integration pane: where the command runner is that compiles model sources.
class IntegrationVC final : public Loom::ViewController {
    Q_OBJECT

public:
    const Preferences::Integration& integrationPreferences() const { return _integrationPreferences; }
    void setIntegrationPreferences(const Preferences::Integration& preferences);

Q_SIGNALS:
    /// The pane does not keep the value; its owner hands it back.
    void integrationPreferencesChosen(const OrvSettings::Preferences::Integration& preferences);

protected:
    void loadView() override;

private:
    Preferences::Integration _integrationPreferences;
    Loom::SingleFilePickerPopupButton* _xcrunPathPicker = nullptr; // Owned by the view.
};

} // namespace OrvSettings
