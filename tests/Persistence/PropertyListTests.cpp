/*
 * Builds binary property lists, some from hand-made bytes and some through KeyedArchiver, and
 * checks what reading them back gives or which error it throws. The PropertyList tests hand bytes
 * straight to the reader. The KeyedArchive tests fill an archiver first, keep the Uid that it
 * returns for an object, and pass both to unarchive, which goes through the encoded bytes. The
 * inputs include cycles, shared graphs and wrong lengths, for which an error with a certain text
 * is expected.
 */
#include <Persistence/model/KeyedArchiver.h>
#include <Persistence/model/KeyedUnarchiver.h>
#include <support/base/Printing.h>
#include <support/base/Throws.h>

#include <QtEndian>

#include <limits>

using Persistence::KeyedArchiver;
using Persistence::KeyedUnarchiver;
using Persistence::PropertyList;
using Persistence::Value;
using Testing::throwsWith;

namespace {

// The type decides how many bytes come out, so callers name it where a literal would give another
// width: bigEndian<quint32>(1) is 00 00 00 01.
template <typename Integer>
QByteArray bigEndian(Integer number)
{
    QByteArray bytes(sizeof number, 0);
    qToBigEndian(number, bytes.data());
    return bytes;
}

/// A file of hand-made objects, of which the first is the root. References and offsets take four bytes.
QByteArray fileOf(const QByteArrayList& objects)
{
    QByteArray data = "bplist00";
    QByteArray offsets;
    for (const QByteArray& object : objects) {
        // Taken before the object is appended, so it is where the object starts; the first is at
        // 8, after the header.
        offsets += bigEndian<quint32>(data.size());
        data += object;
    }
    // The last 32 bytes start with six zeros and the two sizes of four, then the object count, the
    // root's index and the start of the offsets, which is data.size() as only header and objects
    // are in data.
    return data + offsets + bigEndian<quint64>(0x0404) + bigEndian<quint64>(objects.size()) + bigEndian<quint64>(0)
           + bigEndian<quint64>(data.size());
}

/// Arrays that each hold the next one several times.
QByteArray nestedArrays(quint32 depth, int width)
{
    // The width goes into the low four bits of the marker, so it must stay below 15, which
    // announces a separate count.
    QByteArrayList objects;
    // The array at position index - 1 refers to position index, and the last one to the true value
    // appended after the loop.
    for (quint32 index = 1; index <= depth; ++index)
        objects.append(char(0xA0 + width) + bigEndian(index).repeated(width));
    return fileOf(objects << "\x09");
}

std::optional<Value> unarchive(const KeyedArchiver& archiver, PropertyList::Uid root)
{
    return KeyedUnarchiver(archiver.encodedData(root)).root().toValue();
}

} // namespace

TEST(PropertyList, ReadsAndWritesTheBytesOfAnIndependentWriter)
{
    // Python's plistlib.dumps({"a": [True, -2, 300, 1.5, "é😀", b"\0\1", UID(256)]}, fmt=FMT_BINARY)
    const QByteArray data = QByteArray::fromHex(
        "62706c6973743030d101025161a7030405060708090913fffffffffffffffe11012c233ff80000000000006300e9d83dde00"
        "420001810100080b0d15161f222b32350000000000000101000000000000000a00000000000000000000000000000038");

    // The bytes hold 300 in two bytes and -2 in eight, so writing them back unchanged also tests
    // the choice of widths.
    const PropertyList list = PropertyList::fromBinary(data);
    const PropertyList::Array expected{true, -2, 300, 1.5, "é😀", QByteArray("\0\1", 2), PropertyList::Uid{256}};
    // Stops the test here if there is no array, since the next line dereferences it.
    ASSERT_TRUE(list["a"].array());
    EXPECT_TRUE(std::ranges::equal(*list["a"].array(), expected, {}, &PropertyList::storage, &PropertyList::storage));
    EXPECT_EQ(list.toBinary().toHex(), data.toHex());
}

TEST(PropertyList, SaysWhatIsWrongWithHostileFiles)
{
    // Each object is the start of a run of bytes that reaches over those after it.
    QByteArrayList overlapping{"\xAF\x10\x64"};
    // A hundred data objects of three bytes each claim the 255 bytes that follow them, so a file
    // of about 1,400 bytes asks for 25,500.
    for (quint32 index = 1; index <= 100; ++index) {
        overlapping[0] += bigEndian(index);
        overlapping.append("\x4F\x10\xFF");
    }
    // The run of the last marker ends exactly with this padding, so no run leaves the objects.
    overlapping.append(QByteArray(255, 0));

    // An array that refers to object 0 holds itself, and one that refers to object 1 in a file of
    // one object points at nothing. The string of 2^63 UTF-16 units would take 2^64 bytes, which
    // wraps to 0 in 64 bits. The dictionary uses a true value as its key. Sixty arrays of width
    // two are a tiny file but unfold to 2^60 values.
    const std::vector<std::pair<QByteArray, std::string>> cases{
        {"<?xml version='1.0'?><plist/>", "not in the binary format"},
        {nestedArrays(3, 1).chopped(5), "truncated"},
        {fileOf({"\xA1" + bigEndian<quint32>(0)}), "cyclic"},
        {fileOf({"\xA1" + bigEndian<quint32>(1)}), "does not hold"},
        {fileOf({"\x6F\x13" + bigEndian<quint64>(1ULL << 63)}), "beyond its end"},
        {fileOf({"\xD1" + bigEndian<quint32>(1).repeated(2), "\x09"}), "not a string"},
        {fileOf(overlapping), "overlap"},
        {nestedArrays(200'000, 1), "nested too deeply"},
        {nestedArrays(60, 2), "too large"},
    };
    for (const auto& [data, reason] : cases)
        EXPECT_THAT([&data = data] { PropertyList::fromBinary(data); }, throwsWith(reason));
}

TEST(KeyedArchive, KeepsEveryKindOfValue)
{
    // More entries than two bytes can number, which end at 65,535.
    Value::Array many;
    for (int number = 0; number < 70'000; ++number)
        many.emplace_back(number);
    // The text is neither ASCII nor short enough for a one-byte length, the date is a fraction
    // before its reference point, and the URL has escapes that must not be decoded on the way.
    const Value::Dictionary values{
        {"limits", Value::Array{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), Value()}},
        {"date", Keel::Date{-0.000125}},
        {"text", QString(300, u'ß')},
        {"empty", ""},
        {"uuid", QUuid::createUuid()},
        {"url", QUrl("https://example.org/a%20b?c=%26")},
        {"many", many},
    };
    KeyedArchiver archiver;
    EXPECT_TRUE(unarchive(archiver, archiver.addValue(values)) == Value(values));
}

TEST(KeyedArchive, ReadsTheFormsThatOnlyOthersWrite)
{
    KeyedArchiver archiver;
    // Read with the lowest byte first, 87 d6 12 is 1234567; the exponent -2 and the sign make it
    // -12345.67.
    const auto decimal = archiver.addObject({"NSDecimalNumberPlaceholder", "NSDecimalNumber"},
                                            {{"NS.mantissa", QByteArray::fromHex("87d61200").leftJustified(16, 0)},
                                             {"NS.length", 2},
                                             {"NS.mantissa.bo", 1},
                                             {"NS.exponent", -2},
                                             {"NS.negative", true}});
    const auto text = archiver.addObject({"NSMutableString", "NSString"}, {{"NS.string", "mutable"}});
    const auto vacant = archiver.addString("vacant");
    const auto keys = archiver.addValue(Value::Array{"decimal", "text", "unset", "opaque"});
    // Keys and values pair up by position. The value of "unset" is the emptyToken itself and that
    // of "opaque" is an object of a class with no value form, so both keys are absent from the
    // expected dictionary.
    const auto dictionary =
        archiver.addObject({"NSKnownKeysDictionary1", "NSDictionary"},
                           {{"searchMapping", archiver.addObject({"NSKnownKeysMappingStrategy1"}, {{"keys", keys}})},
                            {"values", archiver.addArray({decimal, text, vacant, archiver.addObject({"Cover"}, {})})},
                            {"emptyToken", vacant}});

    EXPECT_EQ(unarchive(archiver, dictionary), Value(Value::Dictionary{{"decimal", -12345.67}, {"text", "mutable"}}));
}

TEST(KeyedArchive, EndsAWalkThroughACyclicOrExponentiallySharedGraph)
{
    KeyedArchiver archiver;
    // The Uid has to exist before the array is defined, so that the array can name it as its own
    // element.
    const auto cyclic = archiver.reserve();
    archiver.define(cyclic, {"NSArray"}, {{"NS.objects", PropertyList::Array{cyclic}}});
    // Each level holds the one below twice, so 60 small arrays unfold to 2^60 numbers.
    auto shared = archiver.addValue(1);
    for (int level = 0; level < 60; ++level)
        shared = archiver.addArray({shared, shared});

    EXPECT_THAT([&] { unarchive(archiver, cyclic); }, throwsWith("cyclic"));
    EXPECT_THAT([&] { unarchive(archiver, shared); }, throwsWith("too large"));
    EXPECT_THAT([&] { unarchive(archiver, {1000}); }, throwsWith("does not hold"));
}
