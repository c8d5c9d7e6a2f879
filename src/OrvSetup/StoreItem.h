#pragma once

#include <Loom/PathControl.h>

namespace OrvSetup {

/// One component of the store's location: a title and an optional image.
using StoreItem = Loom::PathControl::Item;

} // namespace OrvSetup
