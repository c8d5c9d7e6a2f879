/*
 * Decodes a binary property list into a PropertyList, from the root downwards. The Reader's
 * constructor checks the signature and trailer and splits the bytes into objects and offset table;
 * node() then decodes an object on its first use and hands out the same result afterwards, with
 * decode() and children() calling back into it. Object bytes are read through a Cursor, and damage
 * is reported through fail(). Depth, weight and claimed bytes are limited along the way, so that
 * bad input ends in an error and not in runaway recursion or memory.
 */
#include "BinaryFormat.h"
#include "NSError.h"
#include "PropertyList.h"

#include <QtEndian>

#include <bit>
#include <unordered_map>

namespace Persistence {

namespace {

using Persistence::BinaryFormat::falseValue;
using Persistence::BinaryFormat::Kind;
using Persistence::BinaryFormat::longCount;
using Persistence::BinaryFormat::nullValue;
using Persistence::BinaryFormat::signature;
using Persistence::BinaryFormat::trailerSize;
using Persistence::BinaryFormat::trueValue;

// Counts levels below the root. As node() calls itself through decode() and children(), this also
// bounds the use of the stack.
constexpr int maximumDepth = 128;

[[noreturn]] void fail(const char* reason)
{
    throw NSError(NSCoreDataError, QStringLiteral("The property list %1.").arg(QLatin1String(reason)));
}

/// Takes bytes from the front of a range, and never from beyond its end.
class Cursor {
public:
    explicit Cursor(QByteArrayView bytes)
        : _bytes(bytes)
    {}

    quint64 remaining() const { return _bytes.size(); }

    QByteArrayView take(quint64 count, quint64 elementSize = 1)
    {
        // Dividing, rather than multiplying count by elementSize, keeps a huge count from
        // overflowing past the check. With 10 bytes left and elements of 4, a count of 2 passes
        // and 3 fails.
        if (count > remaining() / elementSize)
            fail("is truncated or damaged: an object reaches beyond its end");
        const QByteArrayView taken = _bytes.first(count * elementSize);
        _bytes = _bytes.sliced(taken.size());
        return taken;
    }

    quint64 takeNumber(quint64 size)
    {
        quint64 number = 0;
        // Big-endian: 0x01 0x2C gives 1 << 8 | 0x2C, which is 300. The callers ask for at most 8
        // bytes, as more would push the first ones out.
        for (const char byte : take(size))
            number = number << 8 | quint8(byte);
        return number;
    }

    // A lower half up to 14 is the count itself. With 15, an integer object follows: 0x5F 0x10
    // 0x14 starts an ASCII string of 20 characters.
    quint64 takeCount(quint8 shortCount)
    {
        if (shortCount != longCount)
            return shortCount;
        const quint64 marker = takeNumber(1);
        if (Kind(marker >> 4) != Kind::Integer || (marker & 0xF) > 3)
            fail("is damaged: an object has no valid length");
        return takeNumber(1 << (marker & 0xF));
    }

private:
    QByteArrayView _bytes;
};

PropertyList readInteger(Cursor& cursor, quint8 sizeExponent)
{
    // One, two and four bytes are read as unsigned, so 0xFF is 255; with eight the top bit is the
    // sign, so eight bytes of 0xFF are -1.
    if (sizeExponent <= 3)
        return qint64(cursor.takeNumber(1 << sizeExponent));
    if (sizeExponent > 4)
        fail("is damaged: an integer has no valid size");
    // Sixteen bytes are how unsigned numbers beyond the signed range are written.
    const auto high = qint64(cursor.takeNumber(8));
    const quint64 low = cursor.takeNumber(8);
    // Here the upper half merely repeats the sign of the lower one, so the number fits a qint64.
    // Otherwise it becomes a double, which may round.
    if (high == qint64(low) >> 63)
        return qint64(low);
    return double(high) * 0x1p64 + double(low);
}

double readReal(Cursor& cursor, quint8 sizeExponent)
{
    if (sizeExponent == 2)
        return std::bit_cast<float>(quint32(cursor.takeNumber(4)));
    if (sizeExponent != 3)
        fail("is damaged: a real number has no valid size");
    return std::bit_cast<double>(cursor.takeNumber(8));
}

QString readUtf16(QByteArrayView bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    qFromBigEndian<quint16>(bytes.data(), text.size(), text.data());
    return text;
}

PropertyList readLeaf(Cursor& cursor, Kind kind, quint8 detail)
{
    switch (kind) {
    case Kind::Simple:
        if (detail == nullValue)
            return {};
        if (detail == falseValue || detail == trueValue)
            return detail == trueValue;
        break;
    case Kind::Integer:
        return readInteger(cursor, detail);
    case Kind::Real:
        return readReal(cursor, detail);
    case Kind::Date:
        return Keel::Date{readReal(cursor, detail)};
    case Kind::Data:
        return cursor.take(cursor.takeCount(detail)).toByteArray();
    case Kind::AsciiString:
        return QString::fromLatin1(cursor.take(cursor.takeCount(detail)));
    case Kind::Utf16String:
        // The count is in 16-bit units, not in bytes, hence the element size of 2.
        return readUtf16(cursor.take(cursor.takeCount(detail), 2));
    case Kind::Uid:
        if (detail < 8)
            return PropertyList::Uid{cursor.takeNumber(detail + 1)};
        break;
    default:
        break;
    }
    fail("is damaged: it holds an object of an unknown kind");
}

/// Decodes each object once, and measures the tree that the shared objects stand for, so that whoever walks the
/// result needs no limits of their own.
class Reader {
public:
    // The weight limit grows with the file, above a fixed 1 MiB: 100 bytes may stand for a tree of
    // up to 3200 + 1048576.
    explicit Reader(QByteArrayView data)
        : _maximumWeight(32 * quint64(data.size()) + (1 << 20))
        , _undecodedBytes(data.size())
    {
        if (!data.startsWith(signature))
            fail("is not in the binary format");
        if (quint64(data.size()) < signature.size() + trailerSize)
            fail("is truncated");

        // The first 6 of the 32 trailer bytes are skipped; the other 26 are two sizes of one byte
        // and three numbers of eight.
        Cursor trailer(data.last(trailerSize).sliced(6));
        _offsetSize = trailer.takeNumber(1);
        _referenceSize = trailer.takeNumber(1);
        _objectCount = trailer.takeNumber(8);
        _rootIndex = trailer.takeNumber(8);
        const quint64 tableOffset = trailer.takeNumber(8);
        const quint64 tableEnd = data.size() - trailerSize;
        // The order matters: _offsetSize is known not to be zero before it divides, and
        // tableOffset not to exceed tableEnd before it is subtracted.
        if (_offsetSize < 1 || _offsetSize > 8 || _referenceSize < 1 || _referenceSize > 8 || tableOffset > tableEnd
            || _objectCount > (tableEnd - tableOffset) / _offsetSize)
            fail("is truncated or damaged: its trailer is not valid");
        _objects = data.first(tableOffset);
        _offsets = data.sliced(tableOffset);
    }

    PropertyList root() { return node(_rootIndex, 0).value; }

private:
    struct Node {
        PropertyList value;
        /// About the bytes it would take if nothing below it were shared.
        quint64 weight = 8;
        int height = 0;
        bool isComplete = false;
    };

    const Node& node(quint64 index, int depth)
    {
        if (index >= _objectCount)
            fail("is damaged: it refers to an object that it does not hold");
        const auto [position, isNew] = _nodes.try_emplace(index);
        // References into an unordered_map outlast later insertions, so this one stays valid while
        // the children are decoded and added.
        Node& node = position->second;
        // A shared object can turn up again deeper down, so its known height counts too: one of
        // height 3 may be used at depth 125, but not at 126.
        if (depth + node.height > maximumDepth)
            fail("is nested too deeply");
        if (isNew)
            decode(node, index, depth);
        else if (!node.isComplete)
            fail("is cyclic: an object contains itself");
        return node;
    }

    void decode(Node& node, quint64 index, int depth)
    {
        const quint64 offset = Cursor(_offsets.sliced(index * _offsetSize)).takeNumber(_offsetSize);
        if (offset < quint64(signature.size()) || offset >= quint64(_objects.size()))
            fail("is damaged: an object lies outside it");
        Cursor cursor(_objects.sliced(offset));
        const quint64 available = cursor.remaining();
        const quint64 marker = cursor.takeNumber(1);
        const auto kind = Kind(marker >> 4);
        const quint8 detail = marker & 0xF;

        if (kind == Kind::Array || kind == Kind::Set || kind == Kind::Dictionary) {
            const quint64 entrySize = _referenceSize * (kind == Kind::Dictionary ? 2 : 1);
            const QByteArrayView references = cursor.take(cursor.takeCount(detail), entrySize);
            // Claimed before the children are decoded, so that overlapping containers are stopped
            // before they lead any deeper.
            claim(available - cursor.remaining());
            PropertyList::Array elements = children(node, Cursor(references), depth);
            // A set comes out as an array, since PropertyList has no type of its own for it.
            node.value = kind == Kind::Dictionary ? dictionaryOf(elements) : PropertyList(std::move(elements));
        } else {
            node.value = readLeaf(cursor, kind, detail);
            claim(available - cursor.remaining());
            node.weight += available - cursor.remaining();
        }
        node.isComplete = true;
    }

    /// Objects that overlap could make a small file decode to any size.
    void claim(quint64 bytes)
    {
        // Each object claims its bytes once, when it is decoded, so claims beyond the size of the
        // file prove an overlap.
        if (bytes > _undecodedBytes)
            fail("is damaged: its objects overlap");
        _undecodedBytes -= bytes;
    }

    PropertyList::Array children(Node& parent, Cursor references, int depth)
    {
        PropertyList::Array elements;
        while (references.remaining() > 0) {
            const Node& child = node(references.takeNumber(_referenceSize), depth + 1);
            parent.height = std::max(parent.height, child.height + 1);
            // A shared child counts each time that it is referred to: ten levels of arrays that
            // each hold the next one twice are few objects, but weigh as much as 1024 leaves and
            // more.
            parent.weight += child.weight;
            if (parent.weight > _maximumWeight)
                fail("shares its objects so often that it is too large to read");
            elements.push_back(child.value);
        }
        return elements;
    }

    // Keys come first, then the values in the same order: k1 k2 v1 v2 has a count of 2 and pairs
    // index 0 with 2 and 1 with 3. Of a repeated key, the last value stays.
    static PropertyList dictionaryOf(const PropertyList::Array& keysThenValues)
    {
        PropertyList::Dictionary entries;
        const size_t count = keysThenValues.size() / 2;
        for (size_t index = 0; index < count; ++index) {
            const auto* key = keysThenValues[index].getIf<QString>();
            if (!key)
                fail("is damaged: a dictionary has a key that is not a string");
            entries.insert_or_assign(*key, keysThenValues[count + index]);
        }
        return entries;
    }

    QByteArrayView _objects;
    QByteArrayView _offsets;
    quint64 _offsetSize = 0;
    quint64 _referenceSize = 0;
    quint64 _objectCount = 0;
    quint64 _rootIndex = 0;
    quint64 _maximumWeight;
    quint64 _undecodedBytes;
    std::unordered_map<quint64, Node> _nodes;
};

} // namespace

PropertyList PropertyList::fromBinary(const QByteArray& data)
{
    return Reader(data).root();
}

} // namespace Persistence
