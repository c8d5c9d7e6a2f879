/*
 * Names a key in text: "Event/p12" for permanent key 12 of an entity Event, "New Event" for a
 * temporary one.
 */
#include "ObjectKey.h"

#include <Persistence/model/NSManagedObjectModel.h>

namespace Persistence {

QString describe(const ObjectKey& key, const NSManagedObjectModel& model)
{
    const QString& entity = model.entities()[key.entity]->name();
    return key.isTemporary ? "New " + entity : entity + "/p" + QString::number(key.key);
}

} // namespace Persistence
