#pragma once

#include <Persistence/context/NSManagedObjectContext.h>
#include <support/base/RandomValues.h>

namespace Testing {

using Persistence::ContextRef;
using Persistence::NSEntityDescription;
using Persistence::NSManagedObjectContext;

/// Fetches the entity's objects, sorted by one of its attributes, and reads every property of each.
/// Throws an NSError.
void browse(const ContextRef& context, const NSEntityDescription* entity, RandomValues& random);

/// Runs the work. False if it ends in an NSError; any other exception fails the test.
bool succeeds(const std::function<void()>& work);

} // namespace Testing
