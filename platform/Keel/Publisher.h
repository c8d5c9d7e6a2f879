#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Keel {

/// Keeps a subscriber subscribed until it is cancelled or destroyed. It may outlive the publisher.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<void> token)
        : _token(std::move(token))
    {}
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription&&) = default;

    void cancel() { _token.reset(); }
    explicit operator bool() const { return _token != nullptr; }

private:
    std::shared_ptr<void> _token;
};

/// Hands events to its subscribers, synchronously and in the order in which they subscribed.
/// A subscriber may subscribe, cancel or destroy the publisher while it is being called.
template <typename Event>
class Publisher {
public:
    using Subscriber = std::function<void(const Event&)>;

    Subscription subscribe(Subscriber subscriber) const
    {
        std::erase_if(_subscribers, [](const auto& entry) { return entry.expired(); });
        auto entry = std::make_shared<Subscriber>(std::move(subscriber));
        _subscribers.push_back(entry);
        return Subscription(std::move(entry));
    }

    bool hasSubscribers() const
    {
        return std::ranges::any_of(_subscribers, [](const auto& entry) { return !entry.expired(); });
    }

    void publish(const Event& event)
    {
        for (const auto& entry : std::vector(_subscribers)) {
            if (const auto subscriber = entry.lock())
                (*subscriber)(event);
        }
    }

private:
    mutable std::vector<std::weak_ptr<Subscriber>> _subscribers;
};

} // namespace Keel
