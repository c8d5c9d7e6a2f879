#pragma once

#include "Preferences.h"

#include <Loom/Picker.h>

namespace OrvSettings {

/// A pop-up of the five styles of a date or a time.
class DateTimeStylePicker final : public Loom::Picker<Preferences::Formatting::DateTimeStyle> {
public:
    DateTimeStylePicker();
};

} // namespace OrvSettings
