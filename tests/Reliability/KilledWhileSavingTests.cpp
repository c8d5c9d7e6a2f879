/*
 * Kills a child process in the middle of a save and checks that the store it leaves is sound and
 * holds the state before the save or after it. Each round first rehearses the same seeded edits on
 * another copy, which gives the expected result, the number of disk steps and the time taken. The
 * child then dies at a random step or moment within those bounds, and the next round goes on from
 * the store it left.
 */
#include "ChildProcess.h"
#include "DiskWatch.h"
#include "Sharded.h"
#include "StoreCopy.h"

#include <support/base/RandomEditor.h>
#include <support/base/SampleStore.h>

#include <QElapsedTimer>

#include <sqlite3.h>

#include <csignal>

namespace Testing {

using Persistence::ContextRef;

namespace {

/// The same seed makes the same edits in every copy of a store.
ContextRef openAndEdit(const StoreCopy& store, int seed)
{
    ContextRef context = store.open();
    RandomValues random(seed);
    RandomEditor(context, random).editRound();
    return context;
}

/// What a save does when it is left alone.
struct Rehearsal {
    GraphDump result;
    int stepCount;
    qint64 nanoseconds;
};

/// Nothing if the edits are refused or amount to nothing.
std::optional<Rehearsal> rehearse(const StoreImage& image, int seed)
{
    const StoreCopy store(image);
    const ContextRef context = openAndEdit(store, seed);
    const GraphSnapshot edited = snapshotOf(context);
    const DiskWatch disk;
    QElapsedTimer clock;
    clock.start();
    const auto error = trySave(context);
    const qint64 nanoseconds = clock.nsecsElapsed();
    EXPECT_TRUE(!error || isRefusalOfContent(*error)) << error->what();
    // Without a step there is nothing to interrupt, and no range from which to pick a fatal step.
    if (error || disk.stepCount() == 0)
        return std::nullopt;
    return Rehearsal{edited.dump(), disk.stepCount(), nanoseconds};
}

// The kernel sends the signal, so the process dies wherever it happens to be, with no cleanup. The
// delay must not be 0, which would disarm the timer. 1,500,000,000 is split into 1 second and
// 500,000,000 nanoseconds, as the second field must stay below one second.
void dieAfter(qint64 nanoseconds)
{
    sigevent event = {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGKILL;
    timer_t timer = {};
    timer_create(CLOCK_MONOTONIC, &event, &timer);
    constexpr qint64 second = 1'000'000'000;
    const itimerspec delay = {.it_value = {nanoseconds / second, nanoseconds % second}};
    timer_settime(timer, 0, &delay, nullptr);
}

/// Writing is a small part of a save's time, so every other death is tied to a step on the disk, not to the clock.
void saveAndDie(const ContextRef& context, const Rehearsal& rehearsal, RandomValues& random)
{
    // Steps count from 0, so -1 matches none and leaves the death to the timer.
    const int fatalStep = random.oneIn(2) ? random.below(rehearsal.stepCount) : -1;
    // raise() does not return here, as SIGKILL cannot be caught; its result only gives both
    // branches the type int.
    const DiskWatch disk([&](int step) { return step == fatalStep ? raise(SIGKILL) : SQLITE_OK; });
    if (fatalStep < 0)
        dieAfter(1 + random.below(std::min<qint64>(rehearsal.nanoseconds, INT_MAX - 1)));
    context->save();
}

using KilledWhileSaving = Sharded;

TEST_P(KilledWhileSaving, LeavesTheStateBeforeOrAfter)
{
    StoreImage image = StoreImage::of(SampleStore(), GetParam() % 2 == 0 ? Journal::Wal : Journal::Rollback);
    GraphDump before = StoreCopy(image).dump();
    int completed = 0;
    // Only real deaths count. Refused edits, and children that finish before their timer, lead to
    // another round.
    for (int kills = 0; kills < rounds(24, 500);) {
        const int seed = random.below(INT_MAX);
        SCOPED_TRACE(seed);
        const auto rehearsal = rehearse(image, seed);
        if (!rehearsal)
            continue;

        const StoreCopy store(image);
        const auto outcome = ChildProcess([&] { saveAndDie(openAndEdit(store, seed), *rehearsal, random); }).wait();
        ASSERT_NE(outcome, ChildProcess::Outcome::Failed);
        kills += outcome == ChildProcess::Outcome::Killed;

        const GraphDump found = store.dump();
        ASSERT_TRUE(store.passesIntegrityCheck());
        // A child that returned has saved, so the old state will not do for it. After a kill,
        // either state is right, but nothing between them.
        if (found != before || outcome == ChildProcess::Outcome::Returned) {
            ASSERT_EQ(found.firstDifferenceFrom(rehearsal->result), std::nullopt);
            completed += outcome == ChildProcess::Outcome::Killed;
        }
        image = store.image();
        before = found;
    }
    std::cout << completed << " of the kills came after the commit\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, KilledWhileSaving, Sharded::shards());

} // namespace

} // namespace Testing
