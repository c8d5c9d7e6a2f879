/*
 * Passes reads and writes of attributes on to the object, or for a whole list to its context, and
 * pairs a value that was read with its attribute's type.
 */
#include "NSEntityDescription+Lookup.h"
#include "NSManagedObject+Values.h"

#include <Persistence/context/NSManagedObjectContext.h>

namespace OrvKit {

Value valueForAttribute(const ObjectRef& object, const NSAttributeDescription* attribute)
{
    return object->value(attribute);
}

void setValueForAttribute(const ObjectRef& object, const Value& value, const NSAttributeDescription* attribute)
{
    object->setValue(value, attribute);
}

ObjectValue objectValue(const ObjectRef& object, const NSAttributeDescription* attribute)
{
    return {valueForAttribute(object, attribute), type(attribute)};
}

ObjectValue objectValue(const ObjectRef& object, const QString& name)
{
    // The name is looked up in the object's own entity.
    return objectValue(object, attributeNamed(object->entity(), name));
}

void setObjectValue(const ObjectRef& object, const ObjectValue& value, const NSAttributeDescription* attribute)
{
    // Only the raw values are compared; the type that the given value carries plays no part.
    if (value.rawValue() != valueForAttribute(object, attribute))
        setValueForAttribute(object, value.rawValue(), attribute);
}

void setObjectValue(const ObjectList& objects, const ObjectValue& value, const NSAttributeDescription* attribute)
{
    // The context changes the whole list in one call, so no object is visited here. A list without
    // a context is left as it is.
    if (const ContextRef context = objects.context())
        context->changeValue(objects, value.rawValue(), attribute);
}

} // namespace OrvKit
