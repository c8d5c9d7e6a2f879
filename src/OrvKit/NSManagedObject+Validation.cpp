/*
 * Runs the validations that match an object's pending changes and turns the one error that results
 * into lists for callers. Both validationErrors_ and stateSnapshot start from validationErrors,
 * and validationError from validationErrors_, so each call validates the object again.
 */
#include "NSError+Validation.h"
#include "NSManagedObject+Validation.h"

#include <Persistence/model/NSPropertyDescription.h>

namespace OrvKit {

namespace {

/// When several validations fail, the update's error comes before the delete's, and that before the insert's.
std::optional<NSError> pendingChangeError(const NSManagedObject& object)
{
    auto error = object.isUpdated() ? object.validateForUpdate() : std::nullopt;
    // Each later validation runs only while there is no error, so an updated and deleted object
    // that fails its update is not validated for the delete.
    if (!error && object.isDeleted())
        error = object.validateForDelete();
    if (!error && object.isInserted())
        error = object.validateForInsert();
    return error;
}

} // namespace

std::optional<std::vector<NSError>> validationErrors(const ObjectRef& object)
{
    const auto error = pendingChangeError(*object);
    if (!error)
        return std::nullopt;
    return containsMultipleValidationErrors(*error) ? embeddedValidationErrors(*error) : std::vector{*error};
}

std::vector<ValidationError> validationErrors_(const ObjectRef& object)
{
    std::vector<ValidationError> values;
    for (const auto& error : validationErrors(object).value_or(std::vector<NSError>())) {
        // An error without a key is left out here but still counts in stateSnapshot, so
        // hasWarnings can be true while this list is empty.
        if (error.validationKey)
            values.push_back({*error.validationKey, error.localizedDescription(), error.validationPredicate});
    }
    // The sort is stable, so errors of one property keep the order validation gave them, and
    // validationError can return the first.
    std::ranges::stable_sort(values, std::less(), &ValidationError::key);
    return values;
}

std::optional<ValidationError> validationError(const ObjectRef& object, const NSPropertyDescription* property)
{
    for (const auto& error : validationErrors_(object)) {
        if (error.key == property->name())
            return error;
    }
    return std::nullopt;
}

State state(const ObjectRef& object)
{
    // Tested first, so an object that is both inserted and updated counts as inserted.
    if (object->isInserted())
        return State::Inserted;
    return object->isUpdated() ? State::Updated : State::Unmodified;
}

StateSnapshot stateSnapshot(const ObjectRef& object)
{
    const auto errors = validationErrors(object);
    return {.state = state(object), .hasWarnings = errors && !errors->empty()};
}

} // namespace OrvKit
