/*
 * Answers questions about attribute types through the one mapping OrvKit::attributeType, so that
 * the answers cannot disagree about a type's kind.
 */
#include "NSAttributeType+Supported.h"

#include <OrvKit/AttributeType.h>

namespace OrvUIObjects {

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

} // namespace OrvUIObjects
