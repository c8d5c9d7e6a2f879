#pragma once

#include <Persistence/values/Forward.h>

namespace Cabinet {

/// The entities of the project store. Stores that users already have open only with this very model.
Persistence::ModelRef makeModel();

} // namespace Cabinet
