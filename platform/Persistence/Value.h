#pragma once

#include "Forward.h"
#include "context/ObjectList.h"

#include <Keel/Date.h>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <compare>
#include <concepts>
#include <map>
#include <variant>
#include <vector>

namespace Persistence {

/// Whatever a key can hold: nil, an attribute's value, related objects, or a constant of a predicate.
/// An empty or null QString or QByteArray is a value; only Value() and a null ObjectRef are nil.
class Value {
public:
    using Array = std::vector<Value>;
    using Dictionary = std::map<QString, Value>;
    using Storage =
        std::variant<std::monostate, bool, qint64, double, QString, Keel::Date, QByteArray, QUuid, QUrl, ObjectRef,
                     ObjectList, std::shared_ptr<const Array>, std::shared_ptr<const Dictionary>>;

    Value() = default;
    template <std::integral Integer>
    Value(Integer number)
        : _storage(std::conditional_t<std::same_as<Integer, bool>, bool, qint64>(number))
    {}
    Value(double number);
    Value(const char* text);
    Value(QString text);
    Value(Keel::Date date);
    Value(QByteArray data);
    Value(QUuid uuid);
    Value(QUrl url);
    Value(ObjectRef object);
    Value(ObjectList objects);
    Value(Array values);
    Value(Dictionary values);

    /// To and from what formatters and controls hold. Only nil and attribute values convert; the rest gives nil.
    static Value fromVariant(const QVariant& variant);
    QVariant toVariant() const;

    bool isNil() const { return std::holds_alternative<std::monostate>(_storage); }
    /// A Boolean, an integer or a double.
    bool isNumber() const;

    /// The payload if it has exactly this type, else null.
    template <typename Payload>
    const Payload* getIf() const
    {
        return std::get_if<Payload>(&_storage);
    }
    const Array* array() const;
    const Dictionary* dictionary() const;
    const Storage& storage() const { return _storage; }

    /// Any number as a double.
    std::optional<double> toDouble() const;
    /// Any number that is exactly a 64-bit integer.
    std::optional<qint64> toInteger() const;

    /// For messages and debugging.
    QString description() const;

    /// Numbers are equal by their exact value, whatever their types; NaN equals nothing.
    bool operator==(const Value& other) const;
    /// The order of sorting and of `<`: nil first, numbers by exact value, texts by code point (as SQLite sorts
    /// UTF-8), bytes and UUIDs bytewise, URLs by their text, objects by ID. Unlike kinds are unordered.
    std::partial_ordering compare(const Value& other) const;
    size_t hash() const;

private:
    Storage _storage;
};

} // namespace Persistence

template <>
struct std::hash<Persistence::Value> {
    size_t operator()(const Persistence::Value& value) const { return value.hash(); }
};
