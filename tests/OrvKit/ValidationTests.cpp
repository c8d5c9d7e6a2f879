/*
 * Checks how the state and the validation errors of managed objects follow from their pending
 * changes, and how errors are grouped by key. The tests edit a sample store's context, then read a
 * snapshot of the state or the list of errors; some go on to save.
 */
#include <OrvKit/NSManagedObject+Validation.h>
#include <OrvKit/NSManagedObjectContext+Objects.h>
#include <OrvKit/ValidationErrors.h>
#include <Persistence/predicate/NSPredicate.h>
#include <support/base/SampleStore.h>

#include <gmock/gmock.h>

using OrvKit::State;
using OrvKit::StateSnapshot;
using OrvKit::stateSnapshot;
using OrvKit::ValidationError;
using OrvKit::validationError;
using OrvKit::ValidationErrors;
using OrvKit::validationErrors_;
using OrvKit::validationErrorsByObjectID;
using Persistence::NSError;
using Persistence::NSPredicate;
using testing::ElementsAre;
using Testing::SampleStore;

namespace {

// Keeps order and duplicates, so a test can check the sorting too.
QStringList keysOf(const std::vector<ValidationError>& errors)
{
    QStringList keys;
    for (const auto& error : errors)
        keys.append(error.key);
    return keys;
}

} // namespace

TEST(Validation, OnlyChangedObjectsAreValidated)
{
    SampleStore store;
    // Written past the context, so the invalid page count does not come from a change.
    store.sql("UPDATE ZBOOK SET ZPAGES = 0");
    const auto book = store.book("Field Notes");
    EXPECT_EQ(stateSnapshot(book), StateSnapshot::neutral());

    book->setValue(3, "copies");
    EXPECT_EQ(stateSnapshot(book), (StateSnapshot{State::Updated, true}));
    // Changing copies has the whole object validated, so the error is about pages, which nobody
    // touched here.
    const auto error = validationError(book, store.property("Book.pages"));
    EXPECT_TRUE(error && error->predicate);
    EXPECT_EQ(validationError(book, store.property("Book.copies")), std::nullopt);

    EXPECT_EQ(stateSnapshot(store.insert("Genre")), (StateSnapshot{State::Inserted, false}));
    // Other books have no pages either, but they are unchanged, and the new genre has no errors.
    EXPECT_THAT(validationErrorsByObjectID(store.context()), ElementsAre(testing::Key(book->objectID())));
}

TEST(Validation, SeveralErrorsComeSortedByKey)
{
    SampleStore store;
    const auto book = store.insert("Book", {{"rating", 9}, {"copies", qint64(1) << 40}, {"pages", 0}});
    // Three values fail and the title is missing, which makes four. The cast comes first because
    // shifting a 32-bit int by 40 is undefined.
    EXPECT_THAT(keysOf(validationErrors_(book)), ElementsAre("copies", "pages", "rating", "title"));
}

// The context looks untouched after the refusal, so the later save is where the error appears.
TEST(Validation, ADeleteThatADenyRuleForbidsIsRefusedAndDeletesNothing)
{
    SampleStore store;
    const auto publisher = store.find("Publisher.name", "Harbour Press");
    store.context()->deleteObject(publisher);

    EXPECT_EQ(stateSnapshot(publisher), (StateSnapshot{State::Unmodified, false}));
    EXPECT_FALSE(store.context()->hasChanges());
    // Nobody was told, so the save says it.
    EXPECT_THAT([&] { store.save(); }, testing::ThrowsMessage<NSError>(testing::HasSubstr(
                                           "Publisher/p1: “books” must be empty before the object can be deleted")));
}

TEST(Validation, DeletedObjectKeepsItsFailingValueChangesUntilTheSave)
{
    SampleStore store;
    const auto book = store.book("Field Notes");
    book->setValue(0, "pages");
    store.context()->deleteObject(book);
    // Handles the delete now, so the snapshot below is taken after it and not while it waits.
    store.context()->processPendingChanges();

    EXPECT_EQ(stateSnapshot(book), (StateSnapshot{State::Updated, true}));
    EXPECT_THAT(keysOf(validationErrors_(book)), ElementsAre("pages"));
    // The zero pages do not stop this save, as the book is being deleted.
    store.save();
    EXPECT_EQ(stateSnapshot(book), StateSnapshot::neutral());
}

TEST(Validation, ErrorWithoutAPropertyWarnsButIsNotListed)
{
    SampleStore store;
    const auto abstract = store.insert("Person", {{"name", "Nobody"}});
    EXPECT_TRUE(stateSnapshot(abstract).hasWarnings);
    // This list goes by property key, and the error has none; the warning flag is what still shows
    // it.
    EXPECT_TRUE(validationErrors_(abstract).empty());
}

TEST(ValidationErrors, KeepOrderAndDuplicatesWithinAKey)
{
    const ValidationError first{"b", "first", NSPredicate::withFormat("SELF > 1")};
    const ValidationError second{"b", "second"};
    ValidationErrors errors({first, {"a", "other"}, second});
    errors.append(ValidationError{"b", "first", NSPredicate::withFormat("SELF > 1")});

    // The entry for "a" stands between the two for "b" without upsetting their order. The appended
    // error equals the first although its predicate was built separately, and it is kept as a
    // second copy.
    EXPECT_THAT(errors.errors("b"), ElementsAre(first, second, first));
    EXPECT_TRUE(errors.errors("c").empty());
    EXPECT_EQ(errors.allErrors().size(), 4);
    // The predicate counts in the comparison, even with the same key and message.
    EXPECT_NE(first, (ValidationError{"b", "first"}));
}
