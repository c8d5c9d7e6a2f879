/*
 * Encodes a PropertyList in the binary format in two passes. The Writer's constructor walks the
 * tree through add(), which numbers the objects and stores each one's encoded head with the
 * numbers of its children; bytes() then writes heads, references, offset table and trailer. The
 * widths of references and offsets follow from totals that are known only once the objects are
 * laid out.
 */
#include "BinaryFormat.h"
#include "PropertyList.h"

#include <Keel/Overloaded.h>

#include <QHash>

#include <algorithm>
#include <bit>

namespace Persistence {

namespace {

using Persistence::BinaryFormat::falseValue;
using Persistence::BinaryFormat::Kind;
using Persistence::BinaryFormat::longCount;
using Persistence::BinaryFormat::nullValue;
using Persistence::BinaryFormat::signature;
using Persistence::BinaryFormat::trueValue;

/// 1, 2, 4 or 8: the bytes that the number needs.
unsigned sizeOf(quint64 number)
{
    // Rounds up to whole bytes and then to a power of two: 65536 has 17 bits, so 3 bytes, so 4.
    // Zero gives 1, as bit_ceil(0) is 1.
    return std::bit_ceil(unsigned(std::bit_width(number) + 7) / 8);
}

QByteArray bigEndian(quint64 number, unsigned size)
{
    QByteArray bytes;
    while (size-- > 0)
        bytes += char(number >> 8 * size);
    return bytes;
}

QByteArray marker(Kind kind, unsigned detail)
{
    return bigEndian(unsigned(kind) << 4 | detail, 1);
}

QByteArray integer(quint64 number)
{
    // The lower half is the exponent of the size: 300 takes two bytes and becomes 0x11 0x01 0x2C.
    // A negative number arrives as a huge unsigned one and so takes eight bytes, the size that the
    // reader takes as signed.
    return marker(Kind::Integer, std::countr_zero(sizeOf(number))) + bigEndian(number, sizeOf(number));
}

QByteArray real(Kind kind, double number)
{
    return marker(kind, 3) + bigEndian(std::bit_cast<quint64>(number), 8);
}

QByteArray countedMarker(Kind kind, quint64 count)
{
    // A count of 14 fits the marker, as in 0x5E for an ASCII string; 15 itself marks a long count,
    // and so becomes 0x5F 0x10 0x0F.
    return count < longCount ? marker(kind, count) : marker(kind, longCount) + integer(count);
}

QByteArray string(const QString& text)
{
    if (std::ranges::all_of(text, [](QChar character) { return character.unicode() < 0x80; }))
        return countedMarker(Kind::AsciiString, text.size()) + text.toLatin1();
    QByteArray bytes = countedMarker(Kind::Utf16String, text.size());
    for (const QChar character : text)
        bytes += bigEndian(character.unicode(), 2);
    return bytes;
}

/// An object up to its references to others.
QByteArray head(const PropertyList& node)
{
    return std::visit(
        Keel::Overloaded{
            [](std::monostate) { return marker(Kind::Simple, nullValue); },
            [](bool flag) { return marker(Kind::Simple, flag ? trueValue : falseValue); },
            [](qint64 number) { return integer(number); },
            [](double number) { return real(Kind::Real, number); },
            [](const QString& text) { return string(text); },
            [](const QByteArray& data) -> QByteArray { return countedMarker(Kind::Data, data.size()) + data; },
            [](Keel::Date date) { return real(Kind::Date, date.timeIntervalSinceReferenceDate); },
            [](PropertyList::Uid uid) -> QByteArray {
                // Unlike an integer's, the lower half is the size less one: 300 becomes 0x81 0x01
                // 0x2C.
                return marker(Kind::Uid, sizeOf(uid.index) - 1) + bigEndian(uid.index, sizeOf(uid.index));
            },
            [](const std::shared_ptr<const PropertyList::Array>& elements) {
                return countedMarker(Kind::Array, elements->size());
            },
            [](const std::shared_ptr<const PropertyList::Dictionary>& entries) {
                return countedMarker(Kind::Dictionary, entries->size());
            },
        },
        node.storage());
}

/// Numbers the objects first, because the size of a reference depends on how many there are.
class Writer {
public:
    explicit Writer(const PropertyList& root) { add(root); }

    QByteArray bytes() const
    {
        const unsigned referenceSize = sizeOf(_objects.size());
        QByteArray data = signature.toByteArray();
        std::vector<quint64> offsets;
        for (const Object& object : _objects) {
            offsets.push_back(data.size());
            data += object.head;
            for (const quint64 reference : object.references)
                data += bigEndian(reference, referenceSize);
        }

        const quint64 tableOffset = data.size();
        // Every object starts before the table, so a width that holds tableOffset holds each
        // offset.
        const unsigned offsetSize = sizeOf(tableOffset);
        for (const quint64 offset : offsets)
            data += bigEndian(offset, offsetSize);
        // The constructor adds the root before anything else, which gives it number 0.
        const quint64 rootIndex = 0;
        return data + bigEndian(0, 6) + bigEndian(offsetSize, 1) + bigEndian(referenceSize, 1)
               + bigEndian(_objects.size(), 8) + bigEndian(rootIndex, 8) + bigEndian(tableOffset, 8);
    }

private:
    struct Object {
        QByteArray head;
        std::vector<quint64> references;
    };

    quint64 add(const PropertyList& node)
    {
        const quint64 index = _objects.size();
        const QByteArray bytes = head(node);
        // Equal leaves are written once. The marker is part of the bytes compared, so true and the
        // integer 1 stay apart. Containers are not looked up, since their heads tell only how many
        // entries they have.
        if (!node.array() && !node.dictionary()) {
            if (const auto known = _leaves.constFind(bytes); known != _leaves.cend())
                return *known;
            _leaves.insert(bytes, index);
        }
        // Pushed before its children, so that index is its place in the list. The references are
        // set through the index afterwards, because the recursion may have moved the objects in
        // memory.
        _objects.push_back({bytes});
        std::vector<quint64> references = addChildren(node);
        _objects[index].references = std::move(references);
        return index;
    }

    std::vector<quint64> addChildren(const PropertyList& node)
    {
        std::vector<quint64> references;
        if (const auto* elements = node.array()) {
            for (const PropertyList& element : *elements)
                references.push_back(add(element));
        } else if (const auto* entries = node.dictionary()) {
            // All keys go before all values, as the reader's dictionaryOf() expects; both loops
            // follow the same map order, which pairs them up.
            for (const auto& entry : *entries)
                references.push_back(add(entry.first));
            for (const auto& entry : *entries)
                references.push_back(add(entry.second));
        }
        return references;
    }

    std::vector<Object> _objects;
    QHash<QByteArray, quint64> _leaves;
};

} // namespace

QByteArray PropertyList::toBinary() const
{
    return Writer(*this).bytes();
}

} // namespace Persistence
