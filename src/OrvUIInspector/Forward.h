#pragma once

// The names of Persistence need no prefix in OrvUIInspector.

#include <Persistence/Forward.h>

namespace OrvUIInspector {
using namespace Persistence;
} // namespace OrvUIInspector
