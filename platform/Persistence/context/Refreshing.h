#pragma once

#include "ObjectGraph.h"

namespace Persistence {

/// Takes back the edits of an editable object, at both ends of its relationships. A link to an object that has been
/// deleted since stays broken. Throws an NSError.
void discardEdits(ObjectGraph& graph, const ObjectRef& object);

/// Reads the row of an editable object again. If another program has changed something that the object has an edit
/// for, it keeps its old row, so that a save is still refused. Throws an NSError.
void rereadRow(ObjectGraph& graph, ObjectState& object);

/// Reads every object's row again and keeps the edits: edited properties keep them, all others take the stored values,
/// and the stored version of the row replaces the one that they were made on. An object whose row is gone vanishes,
/// and edits that lead to it are taken back. Throws an NSError before it changes anything.
void mergeStoredRows(ObjectGraph& graph);

} // namespace Persistence
