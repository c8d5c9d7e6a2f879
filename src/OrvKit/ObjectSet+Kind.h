#pragma once

#include "Forward.h"

namespace OrvKit {

/// The objects of the entity and of its sub-entities.
ObjectSet kindOf(const ObjectSet& objects, const NSEntityDescription* entity);

} // namespace OrvKit
