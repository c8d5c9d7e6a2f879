#pragma once

#include <Persistence/model/NSAttributeDescription.h>

#include <random>

namespace Testing {

using Persistence::NSAttributeDescription;
using Persistence::NSAttributeType;
using Persistence::Value;

/// Random choices and attribute values. One seed gives the same ones everywhere.
class RandomValues {
public:
    explicit RandomValues(quint64 seed)
        : _engine(seed)
    {}

    /// From 0 up to, but without, the limit.
    int below(qint64 limit) { return static_cast<int>(_engine() % static_cast<quint64>(limit)); }
    bool oneIn(int cases) { return below(cases) == 0; }

    /// The collection must not be empty.
    template <typename Collection>
    auto oneOf(const Collection& choices)
    {
        return choices.at(below(static_cast<qint64>(choices.size())));
    }

    /// A value that a store keeps exactly, often an awkward one. It obeys the attribute's rules unless none is found
    /// that does, and is nil for a type without values.
    Value valueFor(const NSAttributeDescription* attribute);

private:
    Value valueOfType(NSAttributeType type);
    Value valueAtALimit(const NSAttributeDescription* attribute);
    template <typename Integer>
    Value integer();
    QString text();
    QString characters(const QString& alphabet, int length);
    QByteArray bytes(int size);

    std::mt19937_64 _engine;
};

} // namespace Testing
