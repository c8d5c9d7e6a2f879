#pragma once

#include "SchemaImage.h"
#include "StoreLayout.h"

namespace Persistence {

/// The five triggers which keep a derived count up to date.
/// Throws an NSError for any other derivation.
std::vector<SchemaObject> createCountTriggers(const StoreLayout& layout,
                                              const NSDerivedAttributeDescription* attribute);

} // namespace Persistence
