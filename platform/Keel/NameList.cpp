/*
 * Joins names with commas and an "and", counting those past the limit: twelve names end in "and 2
 * more".
 */
#include "NameList.h"

#include <QLocale>

namespace Keel {

namespace {

constexpr qsizetype namedLimit = 10;

} // namespace

QString joinedNames(QStringList names)
{
    if (names.size() > namedLimit) {
        const qsizetype more = names.size() - namedLimit;
        names.resize(namedLimit);
        return names.join(", ") + " and " + QLocale().toString(more) + " more";
    }
    // Leaves takeLast() below at least two names.
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(", ") + " and " + last;
}

} // namespace Keel
