/*
 * Loads SVG icons from the Qt resources by name and keeps them in a cache, so that later calls
 * copy the same icon instead of making it again. The public functions differ only in the name that
 * they pass to icon().
 */
#include "Icons.h"

#include <Loom/SvgIcon.h>

#include <QHash>

namespace OrvAssets {
namespace {

QIcon icon(const QString& name)
{
    static QHash<QString, QIcon> icons;
    // Looking up a new name inserts a null icon; the reference lets the assignment below fill that
    // very entry.
    QIcon& icon = icons[name];
    if (icon.isNull())
        icon = Loom::svgIcon(":/OrvAssets/" + name + ".svg");
    return icon;
}

} // namespace

QIcon applicationIcon()
{
    return icon("application");
}

QIcon entityIcon()
{
    return icon("entity");
}

QIcon fetchRequestIcon()
{
    return icon("fetch-request");
}

QIcon typeIconNumber()
{
    return icon("number");
}

QIcon typeIconString()
{
    return icon("string");
}

QIcon typeIconBoolean()
{
    return icon("boolean");
}

QIcon typeIconDate()
{
    return icon("date");
}

QIcon typeIconBinaryData()
{
    return icon("binary-data");
}

QIcon typeIconUUID()
{
    return icon("uuid");
}

QIcon typeIconURI()
{
    return icon("uri");
}

QIcon typeIconTransformable()
{
    return icon("transformable");
}

QIcon typeIconToOneRelation()
{
    return icon("to-one");
}

QIcon typeIconToManyRelation()
{
    return icon("to-many");
}

QIcon typeIconFetchedProperty()
{
    return icon("fetched-property");
}

} // namespace OrvAssets
