#pragma once

#include "StoreLayout.h"

namespace Persistence {

/// The statements that create the five triggers which keep a derived count up to date.
/// Throws an NSError for any other derivation.
QStringList createCountTriggers(const StoreLayout& layout, const NSDerivedAttributeDescription* attribute);

} // namespace Persistence
