#pragma once

#include "ObjectList.h"

#include <Persistence/store/BoundedCache.h>
#include <Persistence/store/ObjectKey.h>

namespace Persistence {

class ObjectGraph;

/// Evaluates fetched properties, and remembers the latest answers until anything changes.
class FetchedProperties {
public:
    explicit FetchedProperties(ObjectGraph& graph);

    /// Throws an NSError.
    ObjectList evaluate(const ObjectRef& source, const NSFetchedPropertyDescription* property);
    /// The last answer if it still holds. Throws an NSError.
    ObjectList value(const ObjectRef& source, const NSFetchedPropertyDescription* property);

private:
    void forgetOutdatedAnswers();

    ObjectGraph& _graph;
    BoundedCache<ObjectPart<NSFetchedPropertyDescription>, ObjectList, ObjectPartHash> _answers;
    /// The context's change count and the store's generation for which the answers hold.
    std::pair<quint64, quint64> _moment;
    std::unordered_set<const NSFetchedPropertyDescription*> _beingEvaluated;
};

} // namespace Persistence
