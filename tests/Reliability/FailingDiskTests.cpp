/*
 * Fails a save at each of its disk steps in turn and checks that the store holds the old state or
 * the new one, and that the context still has its edits. A first save without failures counts the
 * steps and yields the expected new state. Each failing step then gets a fresh copy of the same
 * image and the same edits.
 */
#include "DiskWatch.h"
#include "StoreCopy.h"

#include <support/base/SampleStore.h>
#include <support/base/Soak.h>

#include <gmock/gmock.h>
#include <sqlite3.h>

namespace Testing {

using Persistence::ContextRef;
using Persistence::ObjectList;
using Persistence::ObjectRef;

namespace {

/// A disk that stays broken also defeats the rollback.
enum class Failure { Once, Lasting };

void editInEveryWay(const ContextRef& context)
{
    const ObjectList books = fetchAll(context, "Book");
    const ObjectRef chapter = insert(context, "Chapter");
    chapter->setValue(QString(isSoaking() ? 20'000 : 600, 'x'), "title");
    const ObjectList chapters = relatedObjects(books.at(0), "chapters");
    // Chapters 0, 1, 2 become 2, new, 0, 1, so old ones change places as well as a new one coming
    // in.
    books.at(0)->setValue(ObjectList{chapters.at(2), chapter, chapters.at(0), chapters.at(1)}, "chapters");
    books.at(2)->setValue(9, "copies");
    context->deleteObject(books.at(1));
}

class FailingDisk : public testing::TestWithParam<std::tuple<Journal, int, Failure>> {};

TEST_P(FailingDisk, LeavesTheOldStateOrTheNewAndLosesNoEdit)
{
    // Variables rather than a structured binding, which the linter's compiler cannot capture in a lambda.
    const auto journal = std::get<Journal>(GetParam());
    const int errorCode = std::get<int>(GetParam());
    const auto failure = std::get<Failure>(GetParam());
    const StoreImage image = StoreImage::of(SampleStore(), journal);

    const StoreCopy reference(image);
    const GraphDump oldState = reference.dump();
    const ContextRef undisturbed = reference.open();
    editInEveryWay(undisturbed);
    const GraphSnapshot edited = snapshotOf(undisturbed);
    // The watch ends with the lambda, so the count covers the save alone and not the dump after
    // it.
    const int stepCount = [&] {
        const DiskWatch disk;
        undisturbed->save();
        return disk.stepCount();
    }();
    const GraphDump newState = edited.dump();

    int refusals = 0;
    for (int failingStep = 0; failingStep < stepCount; ++failingStep) {
        SCOPED_TRACE(failingStep);
        const StoreCopy store(image);
        ContextRef context = store.open();
        editInEveryWay(context);
        const auto error = [&] {
            const DiskWatch disk([&](int step) {
                // With failingStep 3, Once fails step 3 alone, while Lasting fails 3, 4, 5 and so
                // on until the watch ends.
                return step == failingStep || (step > failingStep && failure == Failure::Lasting) ? errorCode
                                                                                                  : SQLITE_OK;
            });
            return trySave(context);
        }();

        // An error has to leave the edits pending and a success has to clear them. A save that
        // reports the wrong one of the two would lose edits or repeat them.
        ASSERT_EQ(context->hasChanges(), error.has_value());
        if (error) {
            ++refusals;
            EXPECT_THAT(error->what(), testing::HasSubstr(errorCode == SQLITE_FULL ? "disk is full" : "I/O error"));
            ASSERT_EQ(store.dump().firstDifferenceFrom(oldState), std::nullopt);
            // The disk works again here, since the watch ended with the lambda above. The same
            // context must now be able to save what it kept, without the edits being made anew.
            context->save();
        }
        context.reset();
        ASSERT_EQ(store.dump().firstDifferenceFrom(newState), std::nullopt);
        ASSERT_TRUE(store.passesIntegrityCheck());
    }
    // Not each failed step has to refuse the save, but if none did, the loop would have tested no
    // failure at all.
    EXPECT_GT(refusals, 0);
    std::cout << stepCount << " steps failed in turn, " << refusals << " saves refused\n";
}

INSTANTIATE_TEST_SUITE_P(EveryStep, FailingDisk,
                         testing::Combine(testing::Values(Journal::Wal, Journal::Rollback),
                                          testing::Values(SQLITE_IOERR, SQLITE_FULL),
                                          testing::Values(Failure::Once, Failure::Lasting)));

} // namespace

} // namespace Testing
