#pragma once

#include <QtGlobal>

namespace Testing {

/// Whether the tests that repeat themselves with random input are to run long, as `./test soak` asks.
inline bool isSoaking()
{
    return qgetenv("ORVEL_SOAK") == "1";
}

} // namespace Testing
