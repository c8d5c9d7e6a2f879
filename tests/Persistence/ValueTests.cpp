/*
 * Pins down how Value orders, equates, hashes and converts, and how NSSortDescriptor orders on top
 * of that. The ordering tests list values in ascending order and compare every pair both ways, so
 * the indexes themselves give the expected result, and each value is also compared with itself.
 */
#include <Persistence/predicate/NSSortDescriptor.h>
#include <support/base/Printing.h>

#include <cmath>

using Persistence::NSSortDescriptor;
using Persistence::Value;

namespace {

constexpr qint64 largestInteger = std::numeric_limits<qint64>::max();

} // namespace

TEST(Value, OrdersLikeKindsExactlyWithNilFirst)
{
    // As doubles, 2^53 and 2^53 + 1 would be equal, and so would the largest integer and 2^63, so
    // mixed numbers have to be compared exactly. Bytes count as unsigned, which puts 0x7f before
    // 0x80, and strings go by code point, which puts U+FFEE before the emoji.
    const Value::Array ascendingRuns[] = {
        {{}, -HUGE_VAL, -1, false, 0.5, true, 0x1p53, (1LL << 53) + 1, largestInteger, 0x1p63},
        {{}, "", "Z", "a", "é", "\uffee", "😀"},
        {{}, QByteArray(), QByteArray(1, '\0'), QByteArray("\x7f"), QByteArray("\x80")},
        {QUuid("00000000-0000-0000-ff00-000000000000"), QUuid("80000000-0000-0000-0000-000000000000")},
        {Keel::Date{-1}, Keel::Date{1e-9}},
    };
    for (const Value::Array& run : ascendingRuns) {
        for (size_t first = 0; first < run.size(); ++first) {
            for (size_t second = 0; second < run.size(); ++second) {
                SCOPED_TRACE(Value(Value::Array{run[first], run[second]}).description().toStdString());
                EXPECT_TRUE(run[first].compare(run[second]) == (first <=> second));
                EXPECT_EQ(run[first] == run[second], first == second);
            }
        }
    }
    // A number and a text have no order between them, and comparing them is no error.
    EXPECT_TRUE(Value(1).compare("1") == std::partial_ordering::unordered);
    EXPECT_NE(Value(std::nan("")), Value(std::nan("")));
}

TEST(Value, EqualValuesHashAlike)
{
    // Values that compare equal must have equal hashes, or a hash table would miss one when asked
    // for the other. This holds across kinds, as with true and 1, and inside arrays and
    // dictionaries.
    const std::pair<Value, Value> pairs[] = {
        {1, 1.0},
        {true, 1},
        {-0.0, 0},
        {Keel::Date{-0.0}, Keel::Date{0}},
        {QString(), ""},
        {Persistence::KeyedObjectRef(), {}},
        {Value::Array{1, "a"}, Value::Array{1.0, "a"}},
        {Value::Dictionary{{"a", 1}}, Value::Dictionary{{"a", true}}},
    };
    for (const auto& [first, second] : pairs) {
        EXPECT_EQ(first, second);
        EXPECT_EQ(first.hash(), second.hash()) << first.description().toStdString();
    }
}

TEST(Value, ConvertsOnlyWithoutLoss)
{
    // The smallest integer is written as a difference because 9223372036854775808 fits no qint64,
    // so it cannot be negated as a literal.
    EXPECT_EQ(Value(-0x1p63).toInteger(), -largestInteger - 1);
    // 2^63 is one more than the largest integer, and 0.5 would lose its fraction.
    for (const double real : {0x1p63, 0.5, HUGE_VAL, std::nan("")})
        EXPECT_EQ(Value(real).toInteger(), std::nullopt) << real;

    const Value::Array values{{},           true,    largestInteger, 1.0, QString(), Keel::Date{0.1},
                              QByteArray(), QUuid(), QUrl("a:b")};
    // The storages are compared because Value's own equality is too lenient here: a true that came
    // back as 1 would pass.
    for (const Value& value : values)
        EXPECT_TRUE(Value::fromVariant(value.toVariant()).storage() == value.storage()) << value.storage().index();
}

TEST(SortDescriptor, OrdersEveryPairOfValues)
{
    // Sorting needs a place for every value, so NaN, which is not even equal to itself as a Value,
    // stands here between nil and the numbers, and numbers come before text.
    const Value::Array ascending{{}, std::nan(""), -1.5, 2, "a", "b"};
    for (size_t first = 0; first < ascending.size(); ++first) {
        for (size_t second = 0; second < ascending.size(); ++second) {
            const Value::Dictionary one{{"key", ascending[first]}};
            const Value::Dictionary other{{"key", ascending[second]}};
            EXPECT_TRUE((NSSortDescriptor{"key", true}.compare(one, other)) == (first <=> second));
            EXPECT_TRUE((NSSortDescriptor{"key", false}.compare(one, other)) == (second <=> first));
        }
    }
}
