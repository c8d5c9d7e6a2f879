#pragma once

namespace Keel {

/// One visitor for std::visit, made of a lambda per alternative.
template <typename... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

template <typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

} // namespace Keel
