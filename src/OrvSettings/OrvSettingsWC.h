#pragma once

#include "OrvSettingsVC.h"

#include <Keel/Callback.h>
#include <Loom/WindowController.h>

namespace OrvSettings {

/// The preferences window. It stores nothing: its owner seeds it, subscribes and runs it modally.
class OrvSettingsWC final : public Loom::WindowController {
public:
    OrvSettingsWC();

    /// The user switched "Automatically check for updates".
    Keel::Callback<void(bool)> onAutomaticallyChecksForUpdates;

    /// Publishes every assignment, and each of the user's changes that alters the value, once and as a whole.
    const Keel::Published<Preferences>& preferences() const { return _preferencesVC.preferences(); }
    void setPreferences(const Preferences& preferences) { _preferencesVC.setPreferences(preferences); }

    const UpdatesConfiguration& updatesConfiguration() const { return _preferencesVC.updatesConfiguration(); }
    void setUpdatesConfiguration(const UpdatesConfiguration& state) { _preferencesVC.setUpdatesConfiguration(state); }

protected:
    void didCreateWindow(QMainWindow* window) override;

private:
    OrvSettingsVC _preferencesVC;
};

} // namespace OrvSettings
