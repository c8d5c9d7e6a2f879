/*
 * Renders a property as one line of text for debugging, with flags as 0 or 1 and "nil" without an
 * entity.
 */
#include "NSPropertyDescription.h"

#include "NSEntityDescription.h"

namespace Persistence {

QString NSPropertyDescription::debugDescription() const
{
    return QStringLiteral("name %1, entity %2, isOptional %3, isTransient %4")
        .arg(_name, _entity ? _entity->name() : QStringLiteral("nil"), QString::number(_isOptional),
             QString::number(_isTransient));
}

} // namespace Persistence
