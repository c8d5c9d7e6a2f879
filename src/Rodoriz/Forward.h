#pragma once

// The names of Rodoriz that are mostly passed by pointer or reference.

#include <OrvKit/Forward.h>

namespace Cabinet {
class Store;
} // namespace Cabinet

namespace Rodoriz {

class RodorizApp;
class RodorizProjectConfigurator;

using ConfiguratorRef = std::shared_ptr<RodorizProjectConfigurator>;

} // namespace Rodoriz
