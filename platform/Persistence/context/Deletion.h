#pragma once

#include "ObjectGraph.h"

namespace Persistence {

/// Deletes an editable object and all that cascades from it. If a Deny rule forbids it or the store cannot be read,
/// it throws an NSError and nothing is deleted.
///
/// A store keeps no link to a deleted row, so every link is broken at once, even under the rule No Action or
/// without an inverse: validation then sees what would be saved. Only the links of a Deny rule stay.
void deleteWithRules(ObjectGraph& graph, const ObjectRef& object);

/// Deletes the stored rows of the keys by key where no rule needs their objects: each then breaks only the links that
/// its own row holds, to objects that keep their other members. Answers the keys that have to be deleted as objects:
/// those that somebody holds an object for, and those of entities with other relationships. It reads everything
/// before it changes anything, and throws an NSError if it cannot. Keys that have no row or have been deleted are
/// passed over.
std::vector<ObjectKey> deleteRowsWithoutObjects(ObjectGraph& graph, std::vector<ObjectKey> keys);

/// Takes the versions that the rows deleted by key have now.
void rereadDeletedRows(ObjectGraph& graph);

/// Whether members at this end keep its object from being deleted.
bool deniesDeletion(const RelationshipEnd* end);

} // namespace Persistence
