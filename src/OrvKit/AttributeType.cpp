/*
 * Reduces the model's attribute types to the fewer kinds of AttributeType, converts those to and
 * from integers and answers which kinds can be sorted or have an ObjectValue.
 */
#include "AttributeType.h"

namespace OrvKit {

AttributeType attributeType(NSAttributeType type)
{
    switch (type) {
    case NSAttributeType::Integer16:
    case NSAttributeType::Integer32:
    case NSAttributeType::Integer64:
        return AttributeType::Integer;
    case NSAttributeType::Decimal:
    case NSAttributeType::Double:
    case NSAttributeType::Float:
        return AttributeType::Double;
    case NSAttributeType::String:
        return AttributeType::String;
    case NSAttributeType::Boolean:
        return AttributeType::Boolean;
    case NSAttributeType::Date:
        return AttributeType::Date;
    case NSAttributeType::BinaryData:
        return AttributeType::BinaryData;
    case NSAttributeType::UUID:
        return AttributeType::Uuid;
    case NSAttributeType::URI:
        return AttributeType::Uri;
    case NSAttributeType::Transformable:
        return AttributeType::Transformable;
    case NSAttributeType::ObjectID:
        return AttributeType::ObjectId;
    default:
        return AttributeType::Undefined;
    }
}

// Reads through the pointer, so the attribute must not be null.
AttributeType type(const NSAttributeDescription* attribute)
{
    return attributeType(attribute->attributeType());
}

std::optional<AttributeType> attributeTypeFromRawValue(int value)
{
    // Relies on Undefined being the first enumerator, ObjectId the last, and no gaps between: 10
    // gives ObjectId, while -1 and 11 give nothing. A kind added after ObjectId would be refused
    // until this bound changes.
    if (value < rawValue(AttributeType::Undefined) || value > rawValue(AttributeType::ObjectId))
        return std::nullopt;
    return static_cast<AttributeType>(value);
}

int rawValue(AttributeType type)
{
    return static_cast<int>(type);
}

// Not the same set as hasObjectValue(): ObjectId is sortable but has no ObjectValue, while
// BinaryData and Transformable are the other way round. A new kind counts as both unless it is
// excluded here and there.
bool isSortable(AttributeType type)
{
    return type != AttributeType::Undefined && type != AttributeType::BinaryData
           && type != AttributeType::Transformable;
}

bool hasObjectValue(AttributeType type)
{
    return type != AttributeType::Undefined && type != AttributeType::ObjectId;
}

} // namespace OrvKit
