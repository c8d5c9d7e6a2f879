#pragma once

#include <OrvSettings/Preferences.h>
#include <OrvSettings/UpdatesConfiguration.h>

namespace Rodoriz {

/// Where the host keeps the user's preferences and the state of update checks.
class PreferencesProviding {
public:
    virtual ~PreferencesProviding() = default;

    virtual OrvSettings::Preferences preferences() const = 0;
    virtual void setPreferences(const OrvSettings::Preferences& preferences) = 0;

    virtual OrvSettings::UpdatesConfiguration updatesConfiguration() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool checks) = 0;
};

} // namespace Rodoriz
