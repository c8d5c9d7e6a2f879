#pragma once

#include "OrvSettingsVC.h"

#include <Loom/WindowController.h>

namespace OrvSettings {

/// The preferences window. It stores nothing: its owner seeds it, subscribes and runs it modally.
class OrvSettingsWC final : public Loom::WindowController {
    Q_OBJECT

public:
    OrvSettingsWC();

    const Preferences& preferences() const { return _preferencesVC.preferences(); }
    void setPreferences(const Preferences& preferences) { _preferencesVC.setPreferences(preferences); }

    const UpdatesConfiguration& updatesConfiguration() const { return _preferencesVC.updatesConfiguration(); }
    void setUpdatesConfiguration(const UpdatesConfiguration& state) { _preferencesVC.setUpdatesConfiguration(state); }

Q_SIGNALS:
    /// At every assignment, and for each of the user's changes that alters the value, once and as a whole.
    void preferencesChanged(const OrvSettings::Preferences& preferences);
    /// The user switched "Automatically check for updates".
    void automaticallyChecksForUpdatesSwitched(bool isOn);

protected:
    void didCreateWindow(QMainWindow* window) override;
    /// On the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OrvSettingsVC _preferencesVC;
};

} // namespace OrvSettings
