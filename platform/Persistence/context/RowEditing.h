#pragma once

#include "ObjectGraph.h"

namespace Persistence {

/// Gives the attribute the value in the stored rows of the keys, which must be sorted and unique, by key and without
/// making objects, where that changes nothing that an object would show: the value is valid, the attribute is neither
/// derived nor under a uniqueness constraint, and the row breaks no rule and shares no values under a constraint with
/// another object. A held object goes with the rows unless it has edits of its own, or shows another version of its
/// row than the change reads. Rows that already hold the value are left as they are. The rows of each entity,
/// sub-entities of one table among them, are read in one pass with the entity's rules. Answers the keys that have to be
/// edited as objects. It reads everything before it changes anything, and throws an NSError if it cannot.
std::vector<ObjectKey> editRowsWithoutObjects(ObjectGraph& graph, std::vector<ObjectKey> keys, const Value& value,
                                              const NSAttributeDescription* attribute);

/// Takes the members with the keys, which must be sorted and unique, out of the owner's to-many end by key and without
/// making objects, where that changes no more than the column of each member's optional to-one inverse, under the
/// conditions of editRowsWithoutObjects(). Keys that are no members are passed over. Answers the keys that have to be
/// taken out as objects. It reads everything before it changes anything, and throws an NSError if it cannot.
std::vector<ObjectKey> unlinkRowsWithoutObjects(ObjectGraph& graph, const ObjectRef& owner, const RelationshipEnd* end,
                                                std::vector<ObjectKey> keys);

/// The objects of the rows edited by key whose stored values may break a rule, however they are stored, for a save to
/// check as it checks other objects. Throws an NSError.
std::vector<ObjectRef> suspectEditedRows(ObjectGraph& graph);

} // namespace Persistence
