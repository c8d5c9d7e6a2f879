#pragma once

#include "ObjectGraph.h"

namespace Persistence {

/// What a save wrote, with the objects that it saved.
struct SavedChanges {
    SaveNotification notification;
    /// Nothing else need hold them once they are saved. Kept alive here, so that reading the notification's lists
    /// makes no object.
    ObjectSet objects;
};

/// Validates the changes and writes them; tells what was saved. If it throws an NSError, nothing has changed.
SavedChanges saveChanges(ObjectGraph& graph);

} // namespace Persistence
