#pragma once

#include "Preferences.h"
#include "UpdatesConfiguration.h"

#include <Loom/Label.h>
#include <Loom/ViewController.h>

class QCheckBox;

namespace OrvSettings {

class UpdateIntervalPicker;

/// The Updates pane. It only shows and reports the settings; checking is the host's business.
class UpdatesVC final : public Loom::ViewController {
    Q_OBJECT

public:
    const Preferences::Updates& updatesPreferences() const { return _updatesPreferences; }
    /// Reports it.
    void setUpdatesPreferences(const Preferences::Updates& preferences);
    const UpdatesConfiguration& configuration() const { return _configuration; }
    void setConfiguration(const UpdatesConfiguration& configuration);

Q_SIGNALS:
    void updatesPreferencesChanged(const OrvSettings::Preferences::Updates& preferences);
    void automaticallyChecksForUpdatesSwitched(bool isOn);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void updateControls();

    Preferences::Updates _updatesPreferences;
    UpdatesConfiguration _configuration;
    // Owned by the view.
    QCheckBox* _automaticallyCheckForUpdatesCheckbox = nullptr;
    UpdateIntervalPicker* _intervalPicker = nullptr;
    Loom::Label* _lastUpdateDateLabel = nullptr;
};

} // namespace OrvSettings
