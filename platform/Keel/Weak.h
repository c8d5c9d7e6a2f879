#pragma once

#include <memory>
#include <utility>

namespace Keel {

/// The base of whatever is held weakly without being shared and need not be a QObject: delegates and data sources.
/// Derive virtually, so that one class can implement several such interfaces.
class WeaklyReferenced {
public:
    WeaklyReferenced() = default;
    WeaklyReferenced(const WeaklyReferenced&) = delete;
    WeaklyReferenced& operator=(const WeaklyReferenced&) = delete;
    virtual ~WeaklyReferenced() = default;

    /// Expires with this object.
    std::weak_ptr<const void> lifetime() const { return _lifetime; }

protected:
    /// For a destructor whose members may call back while they go.
    void dropWeakReferences() { _lifetime.reset(); }

private:
    std::shared_ptr<const void> _lifetime = std::make_shared<char>();
};

/// A pointer that becomes null when its target is destroyed.
template <typename Target>
class Weak {
public:
    Weak() = default;
    Weak(Target* target)
        : _target(target)
        , _lifetime(target ? target->lifetime() : std::weak_ptr<const void>())
    {}

    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDelete): the analyzer does not see a weak_ptr keep its count alive.
    Target* get() const { return _lifetime.expired() ? nullptr : _target; }
    Target* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Target* _target = nullptr;
    std::weak_ptr<const void> _lifetime;
};

} // namespace Keel
