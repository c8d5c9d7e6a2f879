#pragma once

#include "Preferences.h"

#include <Loom/Picker.h>

namespace OrvSettings {

/// A pop-up of how often to check for updates.
class UpdateIntervalPicker final : public Loom::Picker<Preferences::Updates::Interval> {
public:
    UpdateIntervalPicker();
};

} // namespace OrvSettings
