/*
 * Tells to-one relationships by negating isToMany(); the pointer must not be null.
 */
#pragma once

#include "Forward.h"

#include <Persistence/model/NSRelationshipDescription.h>

namespace OrvKit {

inline bool isToOne(const NSRelationshipDescription* relationship)
{
    return !relationship->isToMany();
}

} // namespace OrvKit
