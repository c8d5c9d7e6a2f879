#pragma once

#include "NSAttributeDescription.h"
#include "SourceElement.h"

namespace Persistence {

/// What an <attribute> element says beyond what all properties have: its type, default, limits and derivation.
std::shared_ptr<NSAttributeDescription> attributeFromSource(const SourceElement& element);

} // namespace Persistence
