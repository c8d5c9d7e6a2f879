#pragma once

#include "ObjectGraph.h"

namespace Persistence {

/// Takes back the edits of an editable object, at both ends of its relationships. A link to an object that has been
/// deleted since stays broken. Throws an NSError.
void discardEdits(ObjectGraph& graph, const ObjectRef& object);

/// Reads the row of an editable object again. If another program has changed something that the object has an edit
/// for, it keeps its old row, so that a save is still refused. Throws an NSError.
void rereadRow(ObjectGraph& graph, ObjectState& object);

} // namespace Persistence
