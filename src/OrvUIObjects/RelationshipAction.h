#pragma once

#include "Forward.h"

namespace OrvUIObjects {

/// A click on the count in a relationship's cell.
struct RelationshipAction {
    ObjectRef object;
    const NSRelationshipDescription* relationship = nullptr;
};

} // namespace OrvUIObjects
