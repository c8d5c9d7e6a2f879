/*
 * Drives a random user against the application, one seed at a time, and stops at the first seed
 * that fails. A fresh user is made for each seed and destroyed before the next begins, while its
 * saves and refused saves are added up. A soak covers more seeds with more actions and also
 * demands that saves outnumber refusals.
 */
#include "RestlessUser.h"

#include <support/base/Environment.h>
#include <support/base/Soak.h>

#include <gtest/gtest.h>

#include <iostream>

namespace Testing {
namespace {

constexpr int numberOfShards = 4;
constexpr int soakSeeds = 100;
constexpr int soakActionsPerSeed = 500;
constexpr int shortActionsPerSeed = 150;

class RandomActions : public testing::TestWithParam<int> {};

/// ORVEL_SEED=<seed> runs that seed alone, and names each action before it is done.
TEST_P(RandomActions, BreakNothingAndEverySaveKeepsWhatWasHeld)
{
    const bool isReplaying = qEnvironmentVariableIsSet("ORVEL_SEED");
    const int firstSeed = isReplaying ? qEnvironmentVariableIntValue("ORVEL_SEED") : GetParam();
    // Shard 1 of a soak runs seeds 1, 5, 9 and so on up to 97, so the four shards share seeds 0 to
    // 99 without overlap. Otherwise the end is one past the first seed, and the loop runs once.
    const int endSeed = isSoaking() && !isReplaying ? soakSeeds : firstSeed + 1;
    const int numberOfActions = isSoaking() ? soakActionsPerSeed : shortActionsPerSeed;

    int saves = 0;
    int refusals = 0;
    for (int seed = firstSeed; seed < endSeed && !HasFailure(); seed += numberOfShards) {
        // A crash leaves no other word of its seed.
        std::cout << "Seed " << seed << ", after " << saves << " saves and " << refusals << " refusals" << std::endl;
        auto user = std::make_unique<RestlessUser>(seed);
        if (isReplaying)
            user->onAction = [](const char* name) { std::cout << name << std::endl; };
        user->run(numberOfActions);
        saves += user->numberOfSaves();
        refusals += user->numberOfRefusedSaves();
        user.reset();
        turnEventLoop();
    }
    std::cout << saves << " saves and " << refusals << " refusals" << std::endl;
    if (isSoaking() && !isReplaying) {
        EXPECT_GT(saves, refusals) << "Too few saves succeed to show anything";
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomActions, testing::Range(0, numberOfShards));

} // namespace
} // namespace Testing
