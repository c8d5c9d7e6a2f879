#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Keel {

/// Calls a stored callback, if there is one. It runs on a copy, so it may replace itself or destroy its holder.
template <typename... Parameters, typename... Arguments>
void notify(std::function<void(Parameters...)> callback, Arguments&&... arguments)
{
    if (callback)
        callback(std::forward<Arguments>(arguments)...);
}

template <typename Signature>
class Callback;

/// A stored callback that others can forward to, for an `on…` member that passes on what a child reports.
/// Assigning replaces what it calls; copies are independent. Its forwarders follow it, and do nothing once it is
/// gone, whichever goes first: no order of members or of destruction makes them dangle.
template <typename... Parameters>
class Callback<void(Parameters...)> {
public:
    using Function = std::function<void(Parameters...)>;

    Callback() = default;
    template <typename Callable>
    requires std::constructible_from<Function, Callable> Callback(Callable callable)
        : _function(std::make_shared<Function>(std::move(callable)))
    {}
    Callback(const Callback& other)
        : _function(std::make_shared<Function>(*other._function))
    {}
    Callback& operator=(const Callback& other)
    {
        *_function = *other._function;
        return *this;
    }
    template <typename Callable>
    requires std::constructible_from<Function, Callable> Callback& operator=(Callable callable)
    {
        *_function = Function(std::move(callable));
        return *this;
    }

    explicit operator bool() const { return bool(*_function); }
    /// What is stored now, as a plain function.
    const Function& function() const { return *_function; }
    /// Runs on a copy, as notify() does.
    template <typename... Arguments>
    void operator()(Arguments&&... arguments) const
    {
        notify(*_function, std::forward<Arguments>(arguments)...);
    }

    /// A callback that calls whatever is stored here at that moment, and nothing once this is gone.
    Function forwarding() const
    {
        return [stored = std::weak_ptr<const Function>(_function)](Parameters... arguments) {
            if (const auto function = stored.lock())
                notify(*function, std::forward<Parameters>(arguments)...);
        };
    }

private:
    std::shared_ptr<Function> _function = std::make_shared<Function>();
};

template <typename... Parameters, typename... Arguments>
void notify(const Callback<void(Parameters...)>& callback, Arguments&&... arguments)
{
    callback(std::forward<Arguments>(arguments)...);
}

/// A callback that calls whatever is stored in another at that moment, and nothing once that other is gone.
template <typename... Parameters>
std::function<void(Parameters...)> forwardingTo(const Callback<void(Parameters...)>& stored)
{
    return stored.forwarding();
}

/// Runs the work in a later turn of the event loop.
void later(std::function<void()> work);

} // namespace Keel
