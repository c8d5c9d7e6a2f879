#pragma once

#include "Publisher.h"

namespace Keel {

/// A value that tells its subscribers what it is: once when they subscribe, then at every assignment.
template <typename Value>
class Published {
public:
    explicit Published(Value value = {})
        : _value(std::move(value))
    {}

    const Value& value() const { return _value; }

    void setValue(Value value)
    {
        _value = value;
        _publisher.publish(value);
    }

    Subscription subscribe(typename Publisher<Value>::Subscriber subscriber) const
    {
        auto subscription = _publisher.subscribe(subscriber);
        subscriber(Value(_value));
        return subscription;
    }

private:
    Value _value;
    Publisher<Value> _publisher;
};

} // namespace Keel
