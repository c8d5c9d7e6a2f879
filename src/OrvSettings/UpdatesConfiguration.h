#pragma once

#include <Keel/Date.h>

#include <optional>

namespace OrvSettings {

/// The state of the host's update checks. It is not part of the preferences.
struct UpdatesConfiguration {
    bool automaticallyChecksForUpdates = false;
    std::optional<Keel::Date> lastUpdateCheckDate;
};

} // namespace OrvSettings
