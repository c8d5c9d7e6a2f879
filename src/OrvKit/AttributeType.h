#pragma once

#include "Forward.h"

#include <Persistence/model/NSAttributeDescription.h>

namespace OrvKit {

using Persistence::NSAttributeType;

/// The kind of an attribute as the screens see it: integers of every width are one kind, and so are decimals,
/// doubles and floats.
enum class AttributeType : int {
    Undefined,
    Integer,
    Double,
    String,
    Boolean,
    Date,
    BinaryData,
    Uuid,
    Uri,
    Transformable,
    ObjectId,
};

/// Composite and unknown types are Undefined.
AttributeType attributeType(NSAttributeType type);
AttributeType type(const NSAttributeDescription* attribute);

std::optional<AttributeType> attributeTypeFromRawValue(int value);
int rawValue(AttributeType type);

bool isSortable(AttributeType type);
/// Whether an ObjectValue can be made for the kind: for all but Undefined and ObjectId.
bool hasObjectValue(AttributeType type);

} // namespace OrvKit
