#pragma once

#include <QHashFunctions>

#include <functional>

namespace Keel {

/// One hash of several values, each of which has a std::hash.
template <typename... Values>
size_t hashOf(const Values&... values)
{
    return qHashMulti(0, std::hash<Values>()(values)...);
}

/// The base of a std::hash for a type that has a member hash().
struct MemberHash {
    size_t operator()(const auto& value) const { return value.hash(); }
};

} // namespace Keel
