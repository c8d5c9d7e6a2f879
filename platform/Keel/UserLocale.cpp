/*
 * Takes the first non-empty environment variable, from LC_ALL through the category's own to LANG.
 */
#include "UserLocale.h"

namespace Keel {

QString userLocale(LocaleCategory category)
{
    QString name;
    for (const char* variable : {"LC_ALL", category == LocaleCategory::Numbers ? "LC_NUMERIC" : "LC_TIME", "LANG"}) {
        if (name.isEmpty())
            name = qEnvironmentVariable(variable);
    }
    // Strips modifier and encoding: "de_DE.UTF-8@euro" becomes "de_DE".
    name = name.section('@', 0, 0).section('.', 0, 0);
    return name.isEmpty() || name == u"C" || name == u"POSIX" ? "en_US" : name;
}

} // namespace Keel
