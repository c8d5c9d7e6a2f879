#pragma once

#include <QByteArrayView>

/// The layout of a binary property list: the signature, the objects, a table of their offsets, and a trailer.
namespace Persistence::BinaryFormat {

constexpr QByteArrayView signature = "bplist00";
constexpr quint64 trailerSize = 32;

/// The upper half of an object's first byte. The lower half is a size or a count.
enum class Kind : quint8 {
    Simple = 0x0,
    Integer = 0x1,
    Real = 0x2,
    Date = 0x3,
    Data = 0x4,
    AsciiString = 0x5,
    Utf16String = 0x6,
    Uid = 0x8,
    Array = 0xA,
    Set = 0xC,
    Dictionary = 0xD,
};

/// The lower half of a simple object.
constexpr quint8 nullValue = 0x0;
constexpr quint8 falseValue = 0x8;
constexpr quint8 trueValue = 0x9;

/// In place of a count: an integer object with the count follows.
constexpr quint8 longCount = 0xF;

} // namespace Persistence::BinaryFormat
