#pragma once

#include <QString>

namespace Keel {

enum class LocaleCategory { Numbers, Dates };

/// The locale that the environment names, such as "de_DE". The C locale counts as "en_US".
QString userLocale(LocaleCategory category);

} // namespace Keel
