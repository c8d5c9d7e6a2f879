#pragma once

#include "ObjectGraph.h"

namespace Persistence {

/// The store answers for the objects that have no unsaved changes, as far as the predicate can be put into SQL;
/// everything else is evaluated in memory. Throws an NSError.
ObjectList fetchObjects(ObjectGraph& graph, const NSFetchRequest& request);

/// The sort key that the store would give the object, were it saved as it is now.
SortKey sortKeyOf(const ObjectRef& object, const std::vector<SortTerm>& terms);
/// The same of values read already, one for each term.
SortKey sortKeyOf(const Value::Array& values, const std::vector<SortTerm>& terms);

} // namespace Persistence
