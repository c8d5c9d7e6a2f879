#pragma once

#include "ObjectGraph.h"

namespace Persistence {

/// Deletes an editable object and all that cascades from it. If a Deny rule forbids it or the store cannot be read,
/// it throws an NSError and nothing is deleted.
///
/// A store keeps no link to a deleted row, so every link is broken at once, even under the rule No Action or
/// without an inverse: validation then sees what would be saved. Only the links of a Deny rule stay.
void deleteWithRules(ObjectGraph& graph, const ObjectRef& object);

/// Whether members at this end keep its object from being deleted.
bool deniesDeletion(const RelationshipEnd* end);

} // namespace Persistence
