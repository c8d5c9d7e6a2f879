/*
 * An error counts as several only if it has the multiple-errors code and also carries details; the
 * code alone gives an empty list.
 */
#include "NSError+Validation.h"

namespace OrvKit {

using Persistence::NSValidationMultipleErrorsError;

bool containsMultipleValidationErrors(const NSError& error)
{
    return error.code == NSValidationMultipleErrorsError && !error.detailedErrors.empty();
}

std::vector<NSError> embeddedValidationErrors(const NSError& error)
{
    return containsMultipleValidationErrors(error) ? error.detailedErrors : std::vector<NSError>();
}

} // namespace OrvKit
