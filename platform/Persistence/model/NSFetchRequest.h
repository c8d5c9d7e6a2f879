#pragma once

#include <Persistence/predicate/NSSortDescriptor.h>
#include <Persistence/values/Forward.h>

#include <vector>

namespace Persistence {

/// The numbers are those of model files.
enum class NSFetchRequestResultType : int { ManagedObjects = 0, ObjectIDs = 1, Dictionaries = 2, Count = 4 };

/// Which objects to fetch, and in which order.
struct NSFetchRequest {
    const NSEntityDescription* entity = nullptr;
    /// Null matches every object.
    PredicateRef predicate;
    /// Objects that these do not tell apart come in the order of their IDs.
    std::vector<NSSortDescriptor> sortDescriptors;
    /// 0 for no limit.
    int fetchLimit = 0;
    /// Kept as the model has it; a fetch always gives managed objects.
    NSFetchRequestResultType resultType = NSFetchRequestResultType::ManagedObjects;
    bool includesSubentities = true;
    bool includesPendingChanges = true;
};

} // namespace Persistence
