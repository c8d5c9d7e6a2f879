#pragma once

#include "ObjectKey.h"

#include <Persistence/values/Value.h>

#include <QtEndian>

#include <array>
#include <string>

namespace Persistence {

/// Several values as one string of bytes. Two such strings compare as their values do, one after the other.
class SortKey {
    enum Kind : char { Nil, NotANumber, Number, Text, Date, Bytes, SavedObject, InsertedObject };
    static constexpr quint64 signBit = quint64(1) << 63;

public:
    enum class Direction { Ascending, Descending };

    /// Nil or the value of an attribute.
    void append(const Value& value, Direction direction);
    void appendUtf8(std::string_view text, Direction direction);
    void append(const std::optional<ObjectKey>& key, Direction direction);

    /// The bytes that an object appends in ascending direction.
    using ObjectBytes = std::array<char, 13>;
    static ObjectBytes objectBytes(const ObjectKey& key)
    {
        ObjectBytes bytes;
        bytes[0] = key.isTemporary ? InsertedObject : SavedObject;
        qToBigEndian(quint64(key.key) ^ signBit, bytes.data() + 1);
        qToBigEndian(quint32(key.entity), bytes.data() + 1 + sizeof(quint64));
        return bytes;
    }
    /// The object that was appended last, in ascending direction.
    static ObjectKey trailingObject(std::string_view bytes);

    const std::string& bytes() const { return _bytes; }
    void clear() { _bytes.clear(); }

private:
    void appendAscending(const Value& value);
    void appendBigEndian(quint64 number, int size);
    void appendReal(Kind kind, double number, int remainder = 0);
    void appendString(Kind kind, std::string_view string);
    void orient(size_t start, Direction direction);

    std::string _bytes;
};

/// One of the values in the sort keys of a fetch.
struct SortTerm {
    /// An attribute or a to-one relationship; null for the ID of the object itself.
    const NSPropertyDescription* property = nullptr;
    SortKey::Direction direction = SortKey::Direction::Ascending;
};

} // namespace Persistence
