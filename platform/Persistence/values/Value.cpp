/*
 * Turns values into QVariants, descriptions, orderings and hashes, mostly by visiting the variant
 * that holds the payload. Equality, ordering and hashing depend on each other: a number equals
 * another of a different type by exact value, so the hash has to bring such numbers to one form
 * first. Collections are described, compared for equality and, for arrays, hashed by recursing
 * into their elements. A change to what counts as equal must be carried through operator==,
 * compare() and hash() together.
 */
#include "Value.h"

#include "ValueNotation.h"

#include <Keel/Overloaded.h>

#include <unicode/ustring.h>

#include <cmath>
#include <numeric>

namespace Persistence {

namespace {

template <typename Payload, typename... Candidates>
concept OneOf = (std::same_as<Payload, Candidates> || ...);

// A qint64 needs 63 bits besides its sign and a double has 53, so 64 bits hold both without
// rounding. Where long double is no wider than double, this stops the build.
static_assert(std::numeric_limits<long double>::digits >= 64, "numbers are compared as long doubles");

std::optional<long double> exactNumber(const Value& value)
{
    if (const auto* integer = value.getIf<qint64>())
        return *integer;
    return value.toDouble();
}

/// The order of UTF-8 bytes. QString's own puts the characters beyond 16 bits before U+E000.
std::strong_ordering compareByCodePoint(const QString& first, const QString& second)
{
    const auto* firstUnits = reinterpret_cast<const char16_t*>(first.constData());
    const auto* secondUnits = reinterpret_cast<const char16_t*>(second.constData());
    // The last argument asks for code point order. U+1F600 starts with the unit 0xD83D, which is
    // below 0xFF5E, yet it must sort after U+FF5E. Passing the lengths lets texts contain null
    // characters.
    return u_strCompare(firstUnits, int(first.size()), secondUnits, int(second.size()), true) <=> 0;
}

// Orders two payloads of the same type. UUIDs recurse as their bytes and URLs as their text.
// Object lists, arrays and dictionaries end in the last branch, so they are unordered even against
// themselves; numbers are settled in compare() before they get here.
template <typename Payload>
std::partial_ordering compareAlike(const Payload& first, const Payload& second)
{
    if constexpr (std::same_as<Payload, QString>)
        return compareByCodePoint(first, second);
    else if constexpr (std::same_as<Payload, QByteArray>)
        return first.compare(second) <=> 0;
    else if constexpr (std::same_as<Payload, QUuid>)
        return compareAlike(first.toRfc4122(), second.toRfc4122());
    else if constexpr (std::same_as<Payload, QUrl>)
        return compareAlike(first.toString(), second.toString());
    else if constexpr (std::same_as<Payload, KeyedObjectRef>)
        return first->compareIDs(*second);
    else if constexpr (std::same_as<Payload, Keel::Date>)
        return first <=> second;
    else
        return std::partial_ordering::unordered;
}

QString describeDate(Keel::Date date)
{
    const QString text = date.toDateTime().toUTC().toString(Qt::ISODateWithMs);
    // Qt gives an empty text for a date it cannot write in ISO form, such as one past the year
    // 9999. The literal with the raw seconds stands in, so that the description is never blank.
    return text.isEmpty() ? Notation::literal(date) : text;
}

QString describeElements(const Value::Array& values)
{
    QStringList parts;
    for (const Value& value : values)
        parts << value.description();
    return '{' + parts.join(", ") + '}';
}

QString describeEntries(const Value::Dictionary& values)
{
    QStringList parts;
    // The map iterates by key, so equal dictionaries are described alike. Keys stay bare while
    // text values come back quoted: a key a with the text b gives [a: "b"].
    for (const auto& [key, value] : values)
        parts << key + ": " + value.description();
    return '[' + parts.join(", ") + ']';
}

} // namespace

Value Value::fromVariant(const QVariant& variant)
{
    switch (variant.typeId()) {
    case QMetaType::Bool:
        return variant.toBool();
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return variant.toLongLong();
    case QMetaType::Float:
    case QMetaType::Double:
        return variant.toDouble();
    case QMetaType::QString:
        return variant.toString();
    case QMetaType::QByteArray:
        return variant.toByteArray();
    case QMetaType::QUuid:
        return variant.toUuid();
    case QMetaType::QUrl:
        return variant.toUrl();
    default:
        // The date type is not built into Qt and has no constant ID to use as a case label, so it
        // is compared by its meta type here.
        return variant.metaType() == QMetaType::fromType<Keel::Date>() ? Value(variant.value<Keel::Date>()) : Value();
    }
}

// Integers leave as 64-bit ones whatever width they came in with: an Int variant of 7 comes back
// from fromVariant() and this as a LongLong of 7.
QVariant Value::toVariant() const
{
    return std::visit(
        []<typename Payload>(const Payload& payload) {
            if constexpr (OneOf<Payload, bool, qint64, double, QString, Keel::Date, QByteArray, QUuid, QUrl>)
                return QVariant::fromValue(payload);
            else
                return QVariant();
        },
        _storage);
}

bool Value::isNumber() const
{
    return toDouble().has_value();
}

// Integers beyond 2^53 may be rounded, and Booleans give 1 or 0. Callers that need the exact value
// use exactNumber() or toInteger(). isNumber() relies on this being empty for everything else.
std::optional<double> Value::toDouble() const
{
    if (const auto* real = getIf<double>())
        return *real;
    if (const auto* integer = getIf<qint64>())
        return double(*integer);
    if (const auto* flag = getIf<bool>())
        return *flag;
    return std::nullopt;
}

std::optional<qint64> Value::toInteger() const
{
    // Returned before the detour through double, which would round large integers.
    if (const auto* integer = getIf<qint64>())
        return *integer;
    const auto real = toDouble();
    // The range is tested before the cast, which is undefined for a double that does not fit.
    // -2^63 is the smallest qint64 and allowed, while 2^63 is one more than the largest and is
    // not. NaN fails the comparisons. So 3.0 gives 3, and 3.5 gives nothing.
    if (real && *real >= -0x1p63 && *real < 0x1p63 && std::trunc(*real) == *real)
        return qint64(*real);
    return std::nullopt;
}

// Bytes and object lists are cut down to a count, and collections recurse. Whatever has no case of
// its own, such as nil, Booleans, integers, texts and single objects, is written as its literal,
// so texts appear in quotes.
QString Value::description() const
{
    return std::visit(Keel::Overloaded{
                          [](double number) { return Notation::number(number); },
                          [](const Keel::Date& date) { return describeDate(date); },
                          [](const QByteArray& data) { return QString("<%1 bytes>").arg(data.size()); },
                          [](const QUuid& uuid) { return uuid.toString(QUuid::WithoutBraces).toUpper(); },
                          [](const QUrl& url) { return url.toString(); },
                          [](const std::shared_ptr<const KeyedObjectList>& objects) {
                              return QString("<%1 objects>").arg(objects->size());
                          },
                          [](const std::shared_ptr<const Array>& values) { return describeElements(*values); },
                          [](const std::shared_ptr<const Dictionary>& values) { return describeEntries(*values); },
                          [this](const auto&) { return Notation::literal(*this); },
                      },
                      _storage);
}

bool Value::operator==(const Value& other) const
{
    // Testing this side is enough: if only the other is a number or URL, the storages hold
    // different alternatives and the last line gives false.
    if (isNumber() || getIf<QUrl>())
        return std::is_eq(compare(other));
    // Arrays, dictionaries and object lists sit behind shared pointers, which the storage would
    // compare by address. These branches compare the contents, so separately built equal arrays
    // are equal. An array that contains NaN does not equal itself.
    if (array() && other.array())
        return *array() == *other.array();
    if (dictionary() && other.dictionary())
        return *dictionary() == *other.dictionary();
    if (objects<KeyedObjectList>() && other.objects<KeyedObjectList>())
        return objects<KeyedObjectList>()->equals(*other.objects<KeyedObjectList>());
    // Single objects are compared as pointers here, in line with hash(), and not by ID as in
    // compare().
    return _storage == other._storage;
}

std::partial_ordering Value::compare(const Value& other) const
{
    // The operands are swapped on purpose: false sorts before true, so a nil on the left against a
    // non-nil gives false <=> true, which is less. Two nils are equivalent.
    if (isNil() || other.isNil())
        return other.isNil() <=> isNil();
    // Applies only if both sides are numbers. A number against a text goes on to the visit, finds
    // no payload of its own type in the other and is unordered.
    if (const auto first = exactNumber(*this), second = exactNumber(other); first && second)
        return *first <=> *second;
    return std::visit(
        [&]<typename Payload>(const Payload& first) {
            const auto* second = other.getIf<Payload>();
            return second ? compareAlike(first, *second) : std::partial_ordering::unordered;
        },
        _storage);
}

size_t Value::hash() const
{
    // Equal numbers must hash alike, so true, 1 and 1.0 all hash as the integer 1. Only doubles
    // that are no 64-bit integer, such as 0.5, reach the double case below.
    if (const auto integer = toInteger())
        return qHash(*integer);
    // Each case follows what operator== compares: URLs by text, objects by address, arrays by
    // their elements in order. Dictionaries and object lists give just the index of their
    // alternative, so all dictionaries share one hash and a hash table tells them apart by
    // operator==.
    return std::visit(
        [this]<typename Payload>(const Payload& payload) -> size_t {
            if constexpr (OneOf<Payload, double, QString, QByteArray, QUuid>)
                return qHash(payload);
            else if constexpr (std::same_as<Payload, Keel::Date>)
                return qHash(payload.timeIntervalSinceReferenceDate);
            else if constexpr (std::same_as<Payload, QUrl>)
                return qHash(payload.toString());
            else if constexpr (std::same_as<Payload, KeyedObjectRef>)
                return qHash(payload.get());
            else if constexpr (std::same_as<Payload, std::shared_ptr<const Array>>)
                return std::accumulate(payload->begin(), payload->end(), size_t(0),
                                       [](size_t seed, const Value& value) { return qHashMulti(seed, value.hash()); });
            else
                return _storage.index();
        },
        _storage);
}

} // namespace Persistence
