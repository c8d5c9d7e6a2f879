/*
 * Sets up an object's state from its key, and numbers temporary keys.
 */
#include "ObjectState.h"

namespace Persistence {

ObjectState::ObjectState(std::shared_ptr<ObjectRegistry> objectRegistry, const ObjectKey& objectKey)
    : registry(std::move(objectRegistry))
    , key(objectKey)
    , entity(registry->catalog().model->entities()[key.entity])
{}

ObjectKey ObjectState::newTemporaryKey(const NSEntityDescription* entity)
{
    static qint64 lastNumber = 0;
    // One count serves all entities, so no two temporary keys share a number.
    return {++lastNumber, entity->index(), true};
}

} // namespace Persistence
