#pragma once

#include "Forward.h"

#include <Keel/ExceptionError.h>

#include <optional>
#include <vector>

namespace Persistence {

/// The codes that applications know, so that a model's own validation warnings mean the same here.
enum NSErrorCode : int {
    NSManagedObjectValidationError = 1550,
    NSManagedObjectConstraintValidationError = 1551,
    NSValidationMultipleErrorsError = 1560,
    NSValidationMissingMandatoryPropertyError = 1570,
    NSValidationRelationshipLacksMinimumCountError = 1580,
    NSValidationRelationshipExceedsMaximumCountError = 1590,
    NSValidationRelationshipDeniedDeleteError = 1600,
    NSValidationNumberTooLargeError = 1610,
    NSValidationNumberTooSmallError = 1620,
    NSValidationDateTooLateError = 1630,
    NSValidationDateTooSoonError = 1640,
    NSValidationStringTooLongError = 1660,
    NSValidationStringTooShortError = 1670,
    NSValidationStringPatternMatchingError = 1680,
    NSManagedObjectMergeError = 133020,
    NSManagedObjectConstraintMergeError = 133021,
    NSPersistentStoreSaveError = 134030,
    NSCoreDataError = 134060,
    NSPersistentStoreOpenError = 134080,
    NSPersistentStoreIncompatibleVersionHashError = 134100,
    NSSQLiteError = 134180,
};

/// Why loading, fetching, validating or saving failed. The description is a sentence that a user can act on.
class NSError : public Keel::ExceptionError {
public:
    NSError(int code, const QString& localizedDescription)
        : ExceptionError(localizedDescription)
        , code(code)
    {}

    QString localizedDescription() const { return message(); }

    int code;
    /// The object and the property that failed validation, and the predicate that refused the value.
    ObjectRef validationObject;
    std::optional<QString> validationKey;
    PredicateRef validationPredicate;
    /// The single errors behind NSValidationMultipleErrorsError.
    std::vector<NSError> detailedErrors;
};

} // namespace Persistence
