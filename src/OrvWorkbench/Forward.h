#pragma once

// The names of Persistence need no prefix in OrvWorkbench.

#include <Persistence/Forward.h>

namespace OrvWorkbench {
using namespace Persistence;
} // namespace OrvWorkbench
