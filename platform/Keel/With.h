#pragma once

#include <utility>

namespace Keel {

/// Lets the handler configure a newly made value in place, and returns the value.
template <typename Value, typename Handler>
Value with(Value value, Handler&& handler)
{
    std::forward<Handler>(handler)(value);
    return value;
}

} // namespace Keel
