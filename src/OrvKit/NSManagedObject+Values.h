#pragma once

// Reading and writing an object's attributes.

#include "ObjectValue.h"

#include <Persistence/context/NSManagedObject.h>

namespace OrvKit {

Value valueForAttribute(const ObjectRef& object, const NSAttributeDescription* attribute);
/// Always writes, and leaves judging the value to validation.
void setValueForAttribute(const ObjectRef& object, const Value& value, const NSAttributeDescription* attribute);

/// The attribute's type must be one that hasObjectValue().
ObjectValue objectValue(const ObjectRef& object, const NSAttributeDescription* attribute);
ObjectValue objectValue(const ObjectRef& object, const QString& name);
/// Writes only when the object holds something else, so that repeating a value leaves the object unchanged.
void setObjectValue(const ObjectRef& object, const ObjectValue& value, const NSAttributeDescription* attribute);
/// The same for each of the objects, which may be a million.
void setObjectValue(const ObjectList& objects, const ObjectValue& value, const NSAttributeDescription* attribute);

} // namespace OrvKit
