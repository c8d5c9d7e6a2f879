#pragma once

#include <Persistence/model/NSAttributeDescription.h>
#include <Persistence/values/NSError.h>

namespace Persistence {

/// A number as the attribute's own type, if that loses nothing. Any other value stays as it is.
Value convertedFor(const NSAttributeDescription* attribute, const Value& value);

/// Why a store could not keep the value, which is not nil, as it is.
std::optional<NSError> misfitOf(const NSAttributeDescription* attribute, const Value& value);

/// The error for a value that breaks the rule.
NSError violationOf(const ValidationRule& rule, const NSPropertyDescription* property);

/// An error whose message is the name of the property, followed by the complaint.
NSError propertyError(int code, const NSPropertyDescription* property, const QString& complaint);

} // namespace Persistence
