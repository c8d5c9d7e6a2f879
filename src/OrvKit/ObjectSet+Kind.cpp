/*
 * Filters a set of objects by entity into a new set, which is empty when nothing matches; the
 * given set stays as it was.
 */
#include "ObjectSet+Kind.h"

#include <Persistence/context/NSManagedObject.h>
#include <Persistence/model/NSEntityDescription.h>

namespace OrvKit {

ObjectSet kindOf(const ObjectSet& objects, const NSEntityDescription* entity)
{
    ObjectSet kept;
    std::ranges::copy_if(objects, std::inserter(kept, kept.end()),
                         [&](const ObjectRef& object) { return object->entity()->isKindOf(entity); });
    return kept;
}

} // namespace OrvKit
