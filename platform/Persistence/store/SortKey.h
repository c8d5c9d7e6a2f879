#pragma once

#include <Persistence/Value.h>
#include <Persistence/context/ObjectKey.h>

#include <array>
#include <string>

namespace Persistence {

/// Several values as one string of bytes. Two such strings compare as their values do, one after the other.
class SortKey {
public:
    enum class Direction { Ascending, Descending };

    /// Nil or the value of an attribute.
    void append(const Value& value, Direction direction);
    void appendUtf8(std::string_view text, Direction direction);
    void append(const std::optional<ObjectKey>& key, Direction direction);

    /// The bytes that an object appends in ascending direction.
    using ObjectBytes = std::array<char, 13>;
    static ObjectBytes objectBytes(const ObjectKey& key);
    /// The object that was appended last, in ascending direction.
    static ObjectKey trailingObject(std::string_view bytes);

    const std::string& bytes() const { return _bytes; }
    void clear() { _bytes.clear(); }

private:
    enum Kind : char { Nil, NotANumber, Number, Text, Date, Bytes, SavedObject, InsertedObject };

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
