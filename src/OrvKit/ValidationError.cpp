#include "ValidationError.h"

#include <Persistence/predicate/NSPredicate.h>

namespace OrvKit {

bool ValidationError::operator==(const ValidationError& other) const
{
    return key == other.key && localizedDescription == other.localizedDescription
           && (predicate == other.predicate || (predicate && other.predicate && *predicate == *other.predicate));
}

size_t ValidationError::hash() const
{
    return Keel::hashOf(key, localizedDescription, predicate ? predicate->predicateFormat() : QString());
}

} // namespace OrvKit
