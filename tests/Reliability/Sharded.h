#pragma once

#include <support/base/RandomValues.h>
#include <support/base/Soak.h>

#include <gmock/gmock.h>

namespace Testing {

/// A random test in several parts, each with a seed of its own, so that a soak run can use every core.
class Sharded : public testing::TestWithParam<int> {
public:
    static constexpr int shardCount = 4;

    static auto shards() { return testing::Range(0, shardCount); }

protected:
    /// This shard's part of the rounds of a short or a soak run.
    static int rounds(int inShortRun, int inSoakRun) { return (isSoaking() ? inSoakRun : inShortRun) / shardCount; }

    RandomValues random{quint64(GetParam())};
};

} // namespace Testing
