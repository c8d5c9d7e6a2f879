#pragma once

#include "AttributeType.h"

#include <Keel/ExceptionError.h>
#include <Keel/Hash.h>
#include <Persistence/values/Value.h>

namespace OrvKit {

/// The value of an attribute together with its kind, which it keeps even when the attribute holds nothing.
class ObjectValue {
public:
    enum class Kind { String, Integer, Double, Date, Binary, Boolean, Uuid, Uri, Transformable };

    /// What a typed accessor throws for a value of another kind.
    class Error : public Keel::ExceptionError {
    public:
        explicit Error(const QString& expected);

        QString debugDescription() const { return message(); }

        QString expected;
    };

    /// A value that is not of the type gives no payload; nothing is parsed or rounded. The type must be one that
    /// hasObjectValue(). For what a control holds, pass Value::fromVariant().
    ObjectValue(const Value& value, AttributeType type);

    static ObjectValue string(const std::optional<QString>& payload);
    static ObjectValue integer(std::optional<qint64> payload);
    static ObjectValue doubleNumber(std::optional<double> payload);
    static ObjectValue date(std::optional<Keel::Date> payload);
    static ObjectValue binary(const std::optional<QByteArray>& payload);
    static ObjectValue boolean(std::optional<bool> payload);
    static ObjectValue uuid(std::optional<QUuid> payload);
    static ObjectValue uri(const std::optional<QUrl>& payload);
    static ObjectValue transformable(const std::optional<QByteArray>& payload);

    Kind kind() const { return _kind; }
    /// The payload, or nil.
    const Value& rawValue() const { return _payload; }

    std::optional<QString> stringValue() const;
    std::optional<qint64> integerValue() const;
    std::optional<double> doubleValue() const;
    std::optional<Keel::Date> dateValue() const;
    std::optional<QByteArray> binaryValue() const;
    std::optional<bool> booleanValue() const;
    std::optional<QUuid> uuidValue() const;
    std::optional<QUrl> uriValue() const;
    std::optional<QByteArray> transformableValue() const;

    /// As in "integer(5)" and "integer(nil)".
    QString debugDescription() const;

    bool operator==(const ObjectValue&) const = default;
    size_t hash() const;

private:
    template <typename Payload>
    std::optional<Payload> payloadOf(Kind expected) const;

    Kind _kind;
    Value _payload;
};

} // namespace OrvKit

template <>
struct std::hash<OrvKit::ObjectValue> : Keel::MemberHash {};
