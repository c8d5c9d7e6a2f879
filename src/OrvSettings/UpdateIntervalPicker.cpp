/*
 * Fills a pop-up with three update intervals and starts it on Daily.
 */
#include "UpdateIntervalPicker.h"

namespace OrvSettings {

UpdateIntervalPicker::UpdateIntervalPicker()
{
    using enum Preferences::Updates::Interval;

    makeMenuItem = [](auto interval) {
        // Indexed by the enumerator's value, so the order here must match the enum.
        static const QStringList titles = {"Hourly", "Daily", "Weekly"};
        return std::make_unique<Loom::MenuItem>(titles[static_cast<int>(interval)]);
    };
    setItems({Hourly, Daily, Weekly});
    setSelectedPickerItem(Daily);
}

} // namespace OrvSettings
