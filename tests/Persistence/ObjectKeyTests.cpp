/*
 * Compares sortUnique and DenseKeys with plain sorting, removal of duplicates and binary search
 * from the standard library. Each table row states whether a dense form may exist; where it does,
 * its order and its answers near every key have to agree with the plain ones.
 */
#include <Persistence/store/ObjectKey.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>

namespace Testing {

namespace {

using Persistence::DenseKeys;
using Persistence::ObjectKey;
using Persistence::sortUnique;

constexpr qint64 lowest = std::numeric_limits<qint64>::min();
constexpr qint64 highest = std::numeric_limits<qint64>::max();

TEST(DenseKeys, AnswerAsSortingAndSearchingDo)
{
    // Dense keys have to lie close together, share one entity and not be new. With both ends of
    // the range present, highest minus lowest does not fit a signed 64-bit number, so the span
    // must not be computed naively.
    const struct {
        const char* name;
        std::vector<ObjectKey> keys;
        bool isDense;
    } cases[] = {
        {"neighbours, twice over", {{5, 1}, {3, 1}, {4, 1}, {3, 1}, {9, 1}}, true},
        {"at the ends of the range", {{highest, 1}, {highest - 2, 1}}, true},
        {"below zero", {{-3, 2}, {-1, 2}, {2, 2}}, true},
        {"far apart", {{1, 1}, {1'000'000, 1}}, false},
        {"at both ends of the range", {{lowest, 1}, {highest, 1}}, false},
        {"of two entities", {{1, 1}, {2, 2}}, false},
        {"one of them new", {{1, 1}, {2, 1, true}}, false},
    };
    for (const auto& [name, keys, isDense] : cases) {
        std::vector<ObjectKey> expected = keys;
        std::ranges::sort(expected);
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        std::vector<ObjectKey> sorted = keys;
        sortUnique(sorted);
        EXPECT_EQ(sorted, expected) << name;

        const auto dense = DenseKeys::of(keys);
        ASSERT_EQ(dense.has_value(), isDense) << name;
        if (!dense)
            continue;
        EXPECT_EQ(dense->sorted(), expected) << name;
        for (const ObjectKey& key : keys) {
            // The neighbours wrap around at the ends of the range.
            const auto beside = [&](int step) {
                // Adding in unsigned arithmetic avoids signed overflow, which is undefined: one
                // past highest becomes lowest.
                return ObjectKey{qint64(quint64(key.key) + quint64(step)), key.entity};
            };
            // Besides the neighbours, the same number with another entity or marked as new must
            // not be taken for the key.
            for (const ObjectKey& probe : {key, beside(-1), beside(1), ObjectKey{key.key, key.entity + 1},
                                           ObjectKey{key.key, key.entity, true}}) {
                EXPECT_EQ(dense->contains(probe), std::ranges::binary_search(expected, probe))
                    << name << " " << probe.key;
            }
        }
    }
}

} // namespace

} // namespace Testing
