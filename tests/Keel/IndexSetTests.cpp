/*
 * Inserts a hundred pseudorandom ranges into an IndexSet and a std::set, and compares the two
 * after each step. The seed is fixed, so a failure can be repeated.
 */
#include <Keel/IndexSet.h>

#include <gmock/gmock.h>

#include <random>
#include <set>

using Keel::IndexSet;

TEST(IndexSet, AgreesWithAPlainSetAndMergesRangesThatTouch)
{
    std::mt19937 random(1);
    IndexSet set;
    std::set<int> expected;
    for (int step = 0; step < 100; ++step) {
        const int begin = static_cast<int>(random() % 200);
        // The end is exclusive and the length is 0 to 5, so empty ranges occur too.
        const int end = begin + static_cast<int>(random() % 6);
        set.insertRange({begin, end});
        for (int index = begin; index < end; ++index)
            expected.insert(index);

        ASSERT_THAT(set.indexes(), testing::ElementsAreArray(expected));
        // Built from single indexes in falling order, the set must still be equal, which needs
        // touching ranges to be merged.
        ASSERT_EQ(set, IndexSet::fromIndexes({expected.rbegin(), expected.rend()}));
        ASSERT_EQ(set.contains(end), expected.contains(end));
    }
}
