#pragma once

// Lets GoogleTest show values and objects readably.

#include "Environment.h"

#include <Persistence/values/Value.h>

namespace Persistence {

void PrintTo(const Value& value, std::ostream* stream);
void PrintTo(const NSManagedObjectID& id, std::ostream* stream);
void PrintTo(const ObjectRef& object, std::ostream* stream);
void PrintTo(const ObjectList& objects, std::ostream* stream);

} // namespace Persistence
