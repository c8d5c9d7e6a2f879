#pragma once

namespace Keel {

/// How much of a date, or of a time of day, is written. The numbers are those of the preferences.
enum class DateStyle : int { None = 0, Short = 1, Medium = 2, Long = 3, Full = 4 };

} // namespace Keel
