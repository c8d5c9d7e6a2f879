/*
 * Fills a picker with the five styles and starts it at Medium.
 */
#include "DateTimeStylePicker.h"

namespace OrvSettings {

DateTimeStylePicker::DateTimeStylePicker()
{
    using enum Preferences::Formatting::DateTimeStyle;

    makeMenuItem = [](auto style) {
        // Indexed by the style's number, so the order must follow the enumeration: Long is 3 and
        // reads "Long".
        static const QStringList titles = {"None", "Short", "Medium", "Long", "Full"};
        return std::make_unique<Loom::MenuItem>(titles[static_cast<int>(style)]);
    };
    setItems({None, Short, Medium, Long, Full});
    setSelectedPickerItem(Medium);
}

} // namespace OrvSettings
