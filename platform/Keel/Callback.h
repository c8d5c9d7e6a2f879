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

/// A callback that calls whatever is stored in another at that moment. The holder of the other must outlive it.
template <typename... Parameters>
std::function<void(Parameters...)> forwardingTo(std::function<void(Parameters...)>& stored)
{
    return [&stored](Parameters... arguments) { notify(stored, std::forward<Parameters>(arguments)...); };
}

/// Runs the work in a later turn of the event loop.
void later(std::function<void()> work);

} // namespace Keel
