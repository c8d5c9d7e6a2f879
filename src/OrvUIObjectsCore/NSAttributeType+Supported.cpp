/*
 * Each test first maps the model's type to OrvKit's own type, so the grouping of types is decided
 * there and not here.
 */
#include "NSAttributeType+Supported.h"

#include <OrvKit/AttributeType.h>

namespace OrvUIObjectsCore {

bool isIntegerType(NSAttributeType type)
{
    return OrvKit::attributeType(type) == OrvKit::AttributeType::Integer;
}

bool isFloatingPointType(NSAttributeType type)
{
    return OrvKit::attributeType(type) == OrvKit::AttributeType::Double;
}

bool isSupported(NSAttributeType type)
{
    return OrvKit::hasObjectValue(OrvKit::attributeType(type));
}

} // namespace OrvUIObjectsCore
