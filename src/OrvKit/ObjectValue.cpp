/*
 * Pairs an attribute's value with its kind and gives it out again as a typed optional. The
 * factories and the public constructor go through converted(), which picks the kind from the
 * attribute type and turns a value that does not fit into nil. The typed accessors go through
 * payloadOf(), which throws for another kind and gives nothing for nil, so a wrong kind and an
 * absent payload stay distinct.
 */
#include "ObjectValue.h"

#include <Keel/Fatal.h>

#include <array>

namespace OrvKit {

namespace {

using Kind = ObjectValue::Kind;

QString nameOf(Kind kind)
{
    // The names stand in the order of Kind's enumerators, which index them: Kind::Double is 2 and
    // gives "double". A kind added or moved in the enum needs the same step here.
    constexpr std::array names{"string",  "integer", "double", "date",         "binary",
                               "boolean", "uuid",    "uri",    "transformable"};
    return names.at(static_cast<size_t>(kind));
}

template <typename Payload>
Value orNil(const std::optional<Payload>& payload)
{
    return payload ? Value(*payload) : Value();
}

template <typename Payload>
Value ifOfType(const Value& value)
{
    // The value passes unchanged if it already holds a Payload. A string given for a Uuid
    // attribute becomes nil; it is not parsed.
    return value.getIf<Payload>() ? value : Value();
}

Value asBoolean(const Value& value)
{
    // A value without an integer becomes -1, which lies outside 0 and 1 and so ends as nil. Thus 1
    // gives true, 0 gives false and 2 gives nil.
    const qint64 number = value.toInteger().value_or(-1);
    return number == 0 || number == 1 ? Value(number == 1) : Value();
}

std::pair<Kind, Value> converted(const Value& value, AttributeType type)
{
    switch (type) {
    case AttributeType::Integer:
        return {Kind::Integer, orNil(value.toInteger())};
    case AttributeType::Double:
        return {Kind::Double, orNil(value.toDouble())};
    case AttributeType::String:
        return {Kind::String, ifOfType<QString>(value)};
    case AttributeType::Boolean:
        return {Kind::Boolean, asBoolean(value)};
    case AttributeType::Date:
        return {Kind::Date, ifOfType<Keel::Date>(value)};
    case AttributeType::BinaryData:
        return {Kind::Binary, ifOfType<QByteArray>(value)};
    case AttributeType::Uuid:
        return {Kind::Uuid, ifOfType<QUuid>(value)};
    case AttributeType::Uri:
        return {Kind::Uri, ifOfType<QUrl>(value)};
    case AttributeType::Transformable:
        // The payload type is the same as for BinaryData, so only the kind tells the two apart:
        // binaryValue() throws for a transformable value.
        return {Kind::Transformable, ifOfType<QByteArray>(value)};
    // These two types have no Kind and leave the switch for the fatal error. With no default case,
    // a compiler can warn when a new attribute type is not handled.
    case AttributeType::Undefined:
    case AttributeType::ObjectId:
        break;
    }
    Keel::fatal("An attribute of this type has no object value");
}

} // namespace

ObjectValue::Error::Error(const QString& expected)
    : ExceptionError(QString("Unexpected Object Value Type. Expected type: '%1'").arg(expected))
    , expected(expected)
{}

ObjectValue::ObjectValue(const Value& value, AttributeType type)
{
    // Both members come from one result, so kind and payload match; _kind has no initial value
    // before this.
    std::tie(_kind, _payload) = converted(value, type);
}

ObjectValue ObjectValue::string(const std::optional<QString>& payload)
{
    return {orNil(payload), AttributeType::String};
}

ObjectValue ObjectValue::integer(std::optional<qint64> payload)
{
    return {orNil(payload), AttributeType::Integer};
}

ObjectValue ObjectValue::doubleNumber(std::optional<double> payload)
{
    return {orNil(payload), AttributeType::Double};
}

ObjectValue ObjectValue::date(std::optional<Keel::Date> payload)
{
    return {orNil(payload), AttributeType::Date};
}

ObjectValue ObjectValue::binary(const std::optional<QByteArray>& payload)
{
    return {orNil(payload), AttributeType::BinaryData};
}

ObjectValue ObjectValue::boolean(std::optional<bool> payload)
{
    return {orNil(payload), AttributeType::Boolean};
}

ObjectValue ObjectValue::uuid(std::optional<QUuid> payload)
{
    return {orNil(payload), AttributeType::Uuid};
}

ObjectValue ObjectValue::uri(const std::optional<QUrl>& payload)
{
    return {orNil(payload), AttributeType::Uri};
}

ObjectValue ObjectValue::transformable(const std::optional<QByteArray>& payload)
{
    return {orNil(payload), AttributeType::Transformable};
}

template <typename Payload>
std::optional<Payload> ObjectValue::payloadOf(Kind expected) const
{
    // The kind is tested before the payload, so even a nil value throws when asked for as another
    // kind: integer(std::nullopt) gives nothing from integerValue(), but stringValue() throws with
    // "string" as the expected type.
    if (_kind != expected)
        throw Error(nameOf(expected));
    if (const auto* payload = _payload.getIf<Payload>())
        return *payload;
    return std::nullopt;
}

std::optional<QString> ObjectValue::stringValue() const
{
    return payloadOf<QString>(Kind::String);
}

std::optional<qint64> ObjectValue::integerValue() const
{
    return payloadOf<qint64>(Kind::Integer);
}

std::optional<double> ObjectValue::doubleValue() const
{
    return payloadOf<double>(Kind::Double);
}

std::optional<Keel::Date> ObjectValue::dateValue() const
{
    return payloadOf<Keel::Date>(Kind::Date);
}

std::optional<QByteArray> ObjectValue::binaryValue() const
{
    return payloadOf<QByteArray>(Kind::Binary);
}

std::optional<bool> ObjectValue::booleanValue() const
{
    return payloadOf<bool>(Kind::Boolean);
}

std::optional<QUuid> ObjectValue::uuidValue() const
{
    return payloadOf<QUuid>(Kind::Uuid);
}

std::optional<QUrl> ObjectValue::uriValue() const
{
    return payloadOf<QUrl>(Kind::Uri);
}

std::optional<QByteArray> ObjectValue::transformableValue() const
{
    return payloadOf<QByteArray>(Kind::Transformable);
}

QString ObjectValue::debugDescription() const
{
    // Both texts go into a single arg() call, so that a "%1" inside the payload's description is
    // not taken for a placeholder.
    return QString("%1(%2)").arg(nameOf(_kind), _payload.isNil() ? "nil" : _payload.description());
}

size_t ObjectValue::hash() const
{
    // Covers the same two members that operator== compares, so equal values have equal hashes.
    return Keel::hashOf(_kind, _payload);
}

} // namespace OrvKit
