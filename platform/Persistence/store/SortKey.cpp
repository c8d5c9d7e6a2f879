/*
 * Encodes values so that comparing bytes compares the values: a kind byte comes first, then a form
 * whose byte order is the value's order. Each append() writes the ascending form at the end of the
 * shared string and then lets orient() invert just those bytes for a descending term.
 * trailingObject() reads an object's key back from the end.
 */
#include "SortKey.h"

#include <Keel/Overloaded.h>

#include <QtEndian>

#include <bit>
#include <cmath>

namespace Persistence {

namespace {

constexpr int entitySize = 4;
// 1 byte for the kind, 8 for the key and 4 for the entity make the 13 bytes that trailingObject()
// counts back over.
static_assert(sizeof(SortKey::ObjectBytes) == 1 + sizeof(quint64) + entitySize);

std::string_view view(const QByteArray& data)
{
    return {data.constData(), size_t(data.size())};
}

} // namespace

void SortKey::append(const Value& value, Direction direction)
{
    const size_t start = _bytes.size();
    appendAscending(value);
    orient(start, direction);
}

void SortKey::appendUtf8(std::string_view text, Direction direction)
{
    const size_t start = _bytes.size();
    appendString(Text, text);
    orient(start, direction);
}

void SortKey::append(const std::optional<ObjectKey>& key, Direction direction)
{
    const size_t start = _bytes.size();
    if (key) {
        const ObjectBytes bytes = objectBytes(*key);
        _bytes.append(bytes.data(), bytes.size());
    } else {
        // One byte is enough: Nil is the lowest kind, so a missing object sorts before every
        // object in ascending order.
        _bytes.push_back(Nil);
    }
    orient(start, direction);
}

ObjectKey SortKey::trailingObject(std::string_view bytes)
{
    // Needs at least 13 bytes, and an object appended in ascending direction, since the inverted
    // bytes of a descending one would be misread.
    const char* entity = bytes.data() + bytes.size() - entitySize;
    const char* key = entity - sizeof(quint64);
    return {qint64(qFromBigEndian<quint64>(key) ^ signBit), qFromBigEndian<qint32>(entity), key[-1] == InsertedObject};
}

void SortKey::appendAscending(const Value& value)
{
    std::visit(Keel::Overloaded{
                   [&](bool flag) { appendReal(Number, flag); },
                   // The remainder tells apart the large integers that round to the same double.
                   [&](qint64 number) {
                       const auto rounded = double(number);
                       appendReal(Number, rounded, int(static_cast<long double>(number) - rounded));
                   },
                   [&](double number) { appendReal(Number, number); },
                   [&](const QString& text) { appendString(Text, view(text.toUtf8())); },
                   [&](const Keel::Date& date) { appendReal(Date, date.timeIntervalSinceReferenceDate); },
                   [&](const QByteArray& data) { appendString(Bytes, view(data)); },
                   [&](const QUuid& uuid) { appendString(Bytes, view(uuid.toRfc4122())); },
                   [&](const QUrl& url) { appendString(Text, view(url.toString().toUtf8())); },
                   [&](const auto&) { _bytes.push_back(Nil); },
               },
               value.storage());
}

void SortKey::appendBigEndian(quint64 number, int size)
{
    // In big-endian order the low bytes come last, so a size of 2 keeps the lowest 16 bits.
    const quint64 swapped = qToBigEndian(number);
    _bytes.append(reinterpret_cast<const char*>(&swapped) + sizeof(swapped) - size, size);
}

void SortKey::appendReal(Kind kind, double number, int remainder)
{
    if (std::isnan(number)) {
        _bytes.push_back(NotANumber);
        return;
    }
    // -0.0 equals 0 but has other bits, so both are written as 0.0.
    const auto bits = std::bit_cast<quint64>(number == 0 ? 0.0 : number);
    _bytes.push_back(kind);
    // Negative numbers have all bits inverted, so that a greater magnitude sorts lower; others get
    // the sign bit, which puts them above. -2.0 starts with 0x3F, -1.0 with 0x40 and 1.0 with
    // 0xBF.
    appendBigEndian(bits & signBit ? ~bits : bits | signBit, sizeof(bits));
    // The offset keeps negative remainders below positive ones: -1 becomes 0x7FFF, 0 becomes
    // 0x8000 and 1 becomes 0x8001.
    appendBigEndian(remainder + 0x8000, 2);
}

void SortKey::appendString(Kind kind, std::string_view string)
{
    // Two zeros end the string, so a zero inside it is followed by something greater.
    _bytes.push_back(kind);
    // "a", zero, "b" becomes 61 00 01 62 00 00, which sorts after "a" alone, 61 00 00.
    for (size_t zero = string.find('\0'); zero != std::string_view::npos; zero = string.find('\0')) {
        _bytes.append(string.substr(0, zero + 1)) += '\1';
        string.remove_prefix(zero + 1);
    }
    _bytes.append(string).append(2, '\0');
}

void SortKey::orient(size_t start, Direction direction)
{
    // Inverting reverses the order only because no encoded value is the beginning of a different
    // one; otherwise the shorter would come first in both directions.
    if (direction == Direction::Descending)
        std::for_each(_bytes.begin() + start, _bytes.end(), [](char& byte) { byte = char(~byte); });
}

} // namespace Persistence
