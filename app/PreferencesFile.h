#pragma once

#include <Rodoriz/PreferencesProviding.h>

namespace App {

/// The preferences, kept as JSON in one file. While that cannot be read they are the defaults.
class PreferencesFile final : public Rodoriz::PreferencesProviding {
public:
    explicit PreferencesFile(QString path);

    OrvSettings::Preferences preferences() const override { return _preferences; }
    /// Replaces the file as a whole or not at all. An alert says when that fails.
    void setPreferences(const OrvSettings::Preferences& preferences) override;

    // This program never checks for updates.
    OrvSettings::UpdatesConfiguration updatesConfiguration() const override { return {}; }
    void setAutomaticallyChecksForUpdates(bool) override {}

private:
    QString _path;
    OrvSettings::Preferences _preferences;
};

} // namespace App
