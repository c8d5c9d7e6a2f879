#pragma once

#include <functional>
#include <utility>

namespace Keel {

/// Calls a stored callback, if there is one. It runs on a copy, so it may replace itself or destroy its holder.
template <typename... Parameters, typename... Arguments>
void notify(std::function<void(Parameters...)> callback, Arguments&&... arguments)
{
    if (callback)
        callback(std::forward<Arguments>(arguments)...);
}

/// Runs the work in a later turn of the event loop.
void later(std::function<void()> work);

} // namespace Keel
