/*
 * Helpers for tests that use a store as a program would: one reads widely with a random sort
 * order, the other turns an NSError into a plain false.
 */
#include "Usage.h"

#include <Persistence/model/NSEntityDescription.h>

#include <gtest/gtest.h>

namespace Testing {

using Persistence::NSError;
using Persistence::NSFetchRequest;
using Persistence::ObjectRef;

void browse(const ContextRef& context, const NSEntityDescription* entity, RandomValues& random)
{
    NSFetchRequest request{entity};
    // An entity without attributes is fetched unsorted, as there is no key to pick.
    if (const auto& attributes = entity->attributesByName(); !attributes.empty())
        request.sortDescriptors = {{std::next(attributes.begin(), random.below(std::ssize(attributes)))->first}};

    for (const ObjectRef& object : context->fetch(request)) {
        for (const auto* property : object->entity()->properties()) {
            // The results are dropped; the reads matter for the work they cause and for any
            // NSError they throw.
            object->count(property);
            object->value(property).description();
        }
    }
}

bool succeeds(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const NSError& error) {
        // A refusal without a message fails the test, though the caller still gets false.
        EXPECT_FALSE(error.message().isEmpty());
        return false;
    }
}

} // namespace Testing
