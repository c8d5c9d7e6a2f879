#pragma once

// Which types of attributes the screens can show.

#include "Forward.h"

#include <Persistence/model/NSAttributeDescription.h>

namespace OrvUIObjectsCore {

using Persistence::NSAttributeType;

bool isIntegerType(NSAttributeType type);
/// Decimals too.
bool isFloatingPointType(NSAttributeType type);
/// All but undefined, object ID, composite and unknown types.
bool isSupported(NSAttributeType type);

} // namespace OrvUIObjectsCore
