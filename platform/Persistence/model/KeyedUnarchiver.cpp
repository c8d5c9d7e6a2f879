/*
 * Walks a keyed archive on demand instead of decoding it up front. An ArchivedObject is little
 * more than a pointer to a property list node, and a step to another object goes through
 * KeyedUnarchiver::visit(), which replaces a reference with the object it names. A visit draws on
 * one allowance shared by the whole walk, and a step down raises the depth, so a cyclic or heavily
 * shared graph ends in an NSError. toValue() converts a node, passing class instances to
 * instanceValue(), which recurses through the helpers at the top.
 */
#include "KeyedUnarchiver.h"

#include <Keel/Overloaded.h>
#include <Persistence/values/NSError.h>

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Persistence {

namespace {

constexpr int maximumDepth = 512;

[[noreturn]] void fail(const char* reason)
{
    throw NSError(NSCoreDataError, QStringLiteral("The archive %1.").arg(QLatin1String(reason)));
}

// Accepts bytes stored in place as well as an NSData instance, because toValue() unwraps the
// latter by calling back here for its NS.data. Anything else gives an empty array.
QByteArray bytesOf(const ArchivedObject& object)
{
    const Value value = object.toValue().value_or(Value());
    return value.getIf<QByteArray>() ? *value.getIf<QByteArray>() : QByteArray();
}

// The mantissa is a run of 16-bit words, the least significant first, of which NS.length are in
// use. With the little-endian bytes 01 00 02 00, length 2 and exponent -2, the mantissa is 2 *
// 65536 + 1 = 131073 and the result 1310.73.
double decimalNumber(const ArchivedObject& number)
{
    const QByteArray words = bytesOf(number["NS.mantissa"]);
    const int length = number["NS.length"].toInt();
    const bool isNegative = number["NS.negative"].toBool();
    // Has to come before the loop, which reads the words through a raw pointer. Three bytes hold
    // one whole word, so a length of 2 is refused for them.
    if (length < 0 || length > 8 || length > words.size() / 2)
        fail("holds a damaged decimal number");
    if (length == 0)
        return isNegative ? std::nan("") : 0;

    const bool isLittleEndian = number["NS.mantissa.bo"].toInt() == 1;
    double mantissa = 0;
    // Starts at the most significant word, so that each turn moves what is gathered up by 16 bits
    // before it adds the next word.
    for (qsizetype index = length - 1; index >= 0; --index) {
        const char* word = words.constData() + 2 * index;
        mantissa =
            mantissa * 0x10000 + (isLittleEndian ? qFromLittleEndian<quint16>(word) : qFromBigEndian<quint16>(word));
    }
    // Through text, because multiplying by a power of ten would round twice.
    const QString text = QString::number(mantissa, 'f', 0) + 'e' + QString::number(number["NS.exponent"].toInt());
    return isNegative ? -text.toDouble() : text.toDouble();
}

// The base is a URL object too and may have a base of its own. The depth limit ends a chain that
// loops.
QUrl url(const ArchivedObject& object)
{
    const QUrl relative(object["NS.relative"].toString().value_or(QString()));
    const ArchivedObject base = object["NS.base"];
    return base.isNil() ? relative : url(base).resolved(relative);
}

// A single element that cannot be converted voids the whole array, since leaving it out would
// shift the positions of the rest.
std::optional<Value> arrayValue(const ArchivedObject& object)
{
    Value::Array values;
    for (const ArchivedObject& element : object.elements()) {
        std::optional<Value> value = element.toValue();
        if (!value)
            return std::nullopt;
        values.push_back(std::move(*value));
    }
    return values;
}

// Unlike in an array, an unconvertible value costs only its own entry. A key that occurs twice
// keeps its last convertible value.
Value dictionaryValue(const ArchivedObject& object)
{
    Value::Dictionary values;
    for (const auto& [key, element] : object.entries()) {
        if (std::optional<Value> value = element.toValue())
            values.insert_or_assign(key, std::move(*value));
    }
    return values;
}

} // namespace

// _objects points into _archive, which therefore has to be declared, and so initialised, before
// it. The allowance grows with the data: 1000 bytes give 128000 + 1048576 = 1176576, enough for
// 73536 visits at the base charge of 16.
KeyedUnarchiver::KeyedUnarchiver(const QByteArray& data)
    : _archive(PropertyList::fromBinary(data))
    , _objects(_archive["$objects"].array())
    , _allowance(128 * qint64(data.size()) + (1 << 20))
{
    if (!_objects || !_archive["$top"].dictionary())
        throw NSError(NSCoreDataError, QStringLiteral("The property list is not a keyed archive."));
}

ArchivedObject KeyedUnarchiver::root()
{
    return {*this, _archive["$top"]["root"], 0};
}

// Follows one reference and no more. If the object it names is itself a reference, that is
// returned as it is, and toValue() gives nothing for it. Index 0 stands for nil.
const PropertyList& KeyedUnarchiver::visit(const PropertyList& node)
{
    // Static, because ArchivedObject keeps the address of what is returned.
    static const PropertyList nil;
    const PropertyList* target = &node;
    if (const auto* uid = node.getIf<PropertyList::Uid>()) {
        if (uid->index >= _objects->size())
            fail("refers to an object that it does not hold");
        target = uid->index == 0 ? &nil : &(*_objects)[uid->index];
    }

    // Charged per visit and not per object, so an object that is reached along many paths is paid
    // for each time.
    _allowance -= 16;
    if (const auto* text = target->getIf<QString>())
        _allowance -= text->size();
    else if (const auto* data = target->getIf<QByteArray>())
        _allowance -= data->size();
    if (_allowance < 0)
        fail("shares its objects so often that it is too large to read");
    return *target;
}

ArchivedObject::ArchivedObject(KeyedUnarchiver& unarchiver, const PropertyList& node, int depth)
    : _unarchiver(&unarchiver)
    , _node(&unarchiver.visit(node))
    , _depth(depth)
{
    // The root has depth 0, so 512 is still accepted and 513 is refused.
    if (depth > maximumDepth)
        fail("is cyclic or nested too deeply");
}

ArchivedObject ArchivedObject::child(const PropertyList& node) const
{
    return {*_unarchiver, node, _depth + 1};
}

ArchivedObject ArchivedObject::operator[](const QString& key) const
{
    return child((*_node)[key]);
}

bool ArchivedObject::isNil() const
{
    return _node->getIf<std::monostate>();
}

QString ArchivedObject::className() const
{
    return (*this)[QStringLiteral("$class")][QStringLiteral("$classname")].toString().value_or(QString());
}

bool ArchivedObject::isKindOf(const QString& name) const
{
    return className() == name
           || std::ranges::any_of((*this)[QStringLiteral("$class")][QStringLiteral("$classes")].elements(),
                                  [&](const ArchivedObject& ancestor) { return ancestor.toString() == name; });
}

std::vector<ArchivedObject> ArchivedObject::elements() const
{
    std::vector<ArchivedObject> objects;
    if (const auto* nodes = _node->array() ? _node->array() : (*_node)["NS.objects"].array()) {
        for (const PropertyList& node : *nodes)
            objects.push_back(child(node));
    }
    return objects;
}

// There are two layouts. With a searchMapping, the keys are in that mapping and the values under
// "values" here; otherwise they are in NS.keys and NS.objects. Both lists are matched by position,
// which is why their lengths must agree.
std::vector<std::pair<QString, ArchivedObject>> ArchivedObject::entries() const
{
    const ArchivedObject mapping = (*this)["searchMapping"];
    const auto keys = (mapping.isNil() ? (*this)["NS.keys"] : mapping["keys"]).elements();
    const auto values = (*this)[mapping.isNil() ? "NS.objects" : "values"].elements();
    if (keys.size() != values.size())
        fail("holds a dictionary whose keys and values do not pair up");

    const ArchivedObject vacancy = (*this)["emptyToken"];
    std::vector<std::pair<QString, ArchivedObject>> pairs;
    for (size_t index = 0; index < keys.size(); ++index) {
        const std::optional<QString> key = keys[index].toString();
        // Compares addresses and not contents: a slot is vacant only if it refers to the very
        // object that emptyToken refers to.
        if (key && values[index]._node != vacancy._node)
            pairs.emplace_back(*key, values[index]);
    }
    return pairs;
}

bool ArchivedObject::toBool() const
{
    // A boolean is looked for first, since toInt() accepts nothing but nil and integers.
    const auto* flag = _node->getIf<bool>();
    return flag ? *flag : toInt() != 0;
}

int ArchivedObject::toInt() const
{
    if (isNil())
        return 0;
    const auto* number = _node->getIf<qint64>();
    if (!number || !std::in_range<int>(*number))
        fail("holds something else where a flag or a small integer belongs");
    return int(*number);
}

std::optional<QString> ArchivedObject::toString() const
{
    // Text is either the node itself or, for a string archived as an instance, its NS.string.
    const PropertyList* node = _node->dictionary() ? (*this)["NS.string"]._node : _node;
    const auto* text = node->getIf<QString>();
    return text ? std::optional(*text) : std::nullopt;
}

std::optional<Value> ArchivedObject::toValue() const
{
    using Result = std::optional<Value>;
    return std::visit(Keel::Overloaded{
                          [](std::monostate) -> Result { return Value(); },
                          [](PropertyList::Uid) -> Result { return std::nullopt; },
                          [&](const std::shared_ptr<const PropertyList::Array>&) { return arrayValue(*this); },
                          [&](const std::shared_ptr<const PropertyList::Dictionary>&) { return instanceValue(); },
                          [](const auto& plain) -> Result { return Value(plain); },
                      },
                      _node->storage());
}

// The order counts. Text comes first, so an instance with an NS.string becomes a string whatever
// its class. UUIDs and dates are recognised by their keys instead of their class, once the named
// classes have been ruled out.
std::optional<Value> ArchivedObject::instanceValue() const
{
    if (const std::optional<QString> text = toString())
        return *text;
    if (isKindOf("NSDictionary"))
        return dictionaryValue(*this);
    if (isKindOf("NSArray") || isKindOf("NSSet"))
        return arrayValue(*this);
    if (isKindOf("NSData"))
        return bytesOf((*this)["NS.data"]);
    if (isKindOf("NSDecimalNumber"))
        return decimalNumber(*this);
    if (isKindOf("NSURL"))
        return url(*this);
    if (isKindOf("NSNull"))
        return Value();
    if (const auto* bytes = (*this)["NS.uuidbytes"]._node->getIf<QByteArray>(); bytes && bytes->size() == 16)
        return QUuid::fromRfc4122(*bytes);
    if (const auto* seconds = (*this)["NS.time"]._node->getIf<double>())
        return Keel::Date{*seconds};
    return std::nullopt;
}

} // namespace Persistence
