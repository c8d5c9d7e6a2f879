#pragma once

#include <memory>

namespace Loom {

/// Destroys the object from the event loop, once the event being handled is over, modal loops inside it included.
/// For a controller, popover or window controller that is dropped from inside its own callback.
void destroyLater(std::shared_ptr<void> object);

} // namespace Loom
