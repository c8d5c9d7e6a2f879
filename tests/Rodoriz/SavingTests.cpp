/*
 * Follows unsaved edits through an explicit save, a save that the model refuses, the ways out of a
 * library, and quitting with several windows. The tests edit cells of the navigator's table and
 * answer the alerts in the order in which they open. They then compare the table, which shows the
 * edits in memory, with storedNames(), which reads the file.
 */
#include "Shell.h"

namespace Testing {
using Persistence::NSManagedObjectContext;

namespace {

using Saving = Shell;
using testing::ElementsAre;

// Has 23 characters where the model allows 12 for an author's name. The table takes it, but a save
// is refused.
const QString tooLongName = "A name that is too long";

TEST_F(Saving, CommitsTheFieldThatIsBeingEdited)
{
    RodorizWC& window = openLibrary();
    doubleClickCell(table(window), 0, 0);
    // Selects the old text so that typing replaces it. No Return follows: the save itself has to
    // end the edit.
    press(Qt::Key_A, Qt::ControlModifier);
    type("Anne");

    app->saveContext(window);
    EXPECT_THAT(storedNames(), ElementsAre("Anne", "Bob"));

    renameFirstAuthor(window, "Anna");
    clickButton(window.window(), "Action");
    chooseMenuItem("Save Context");
    EXPECT_THAT(storedNames(), ElementsAre("Anna", "Bob"));
}

TEST_F(Saving, ARefusedSaveNamesTheObjectAndKeepsTheChange)
{
    RodorizWC& window = openLibrary();
    renameFirstAuthor(window, tooLongName);

    app->saveContext(window);

    EXPECT_THAT(alertText().toStdString(), testing::AllOf(testing::HasSubstr("Author"), testing::HasSubstr("name")));
    answerAlert("OK");
    EXPECT_THAT(column(window, 0), ElementsAre(tooLongName, "Bob"));
    EXPECT_THAT(storedNames(), ElementsAre("Ann", "Bob"));
}

enum class Exit { Back, Close, Quit };

class Leaving : public Shell, public testing::WithParamInterface<Exit> {
protected:
    void leave()
    {
        if (GetParam() == Exit::Back)
            clickButton(window.window(), "Back");
        else if (GetParam() == Exit::Close)
            window.close();
        else
            app->closeAllWindows();
        turnEventLoop();
    }

    void expectToHaveLeft()
    {
        EXPECT_EQ(openAlert(), nullptr);
        // Back leads to the picker in the same window, so one window stays. The other two ways
        // leave none.
        EXPECT_EQ(app->windowControllers().size(), GetParam() == Exit::Back ? 1u : 0u);
        EXPECT_TRUE(context.expired()) << "the store is still open";
    }

    RodorizWC& window = openLibrary();
    // Weak, so that the test does not keep the context alive itself: it expires only when the last
    // owner has let go.
    std::weak_ptr<NSManagedObjectContext> context = window.rodorizVC().editing()->stack->context();
};

TEST_P(Leaving, AsksNothingWhenNothingIsUnsaved)
{
    clickCell(table(window), 0, 0);
    leave();
    expectToHaveLeft();
}

TEST_P(Leaving, StaysAfterCancelAndAfterARefusedSave)
{
    renameFirstAuthor(window, tooLongName);
    leave();
    answerAlert("Cancel");
    leave();
    answerAlert("Save");
    // The refused save opens a second alert after the question. Once it is answered, the store
    // must still be open with the change in it.
    answerAlert("OK");
    ASSERT_FALSE(context.expired());
    EXPECT_THAT(column(window, 0), ElementsAre(tooLongName, "Bob"));

    leave();
    answerAlert("Don't Save");
    expectToHaveLeft();
    EXPECT_THAT(storedNames(), ElementsAre("Ann", "Bob"));
}

TEST_P(Leaving, SavesEvenWhatIsStillBeingTyped)
{
    doubleClickCell(table(window), 0, 0);
    press(Qt::Key_A, Qt::ControlModifier);
    type("Anne");
    leave();
    answerAlert("Save");
    expectToHaveLeft();
    EXPECT_THAT(storedNames(), ElementsAre("Anne", "Bob"));
}

INSTANTIATE_TEST_SUITE_P(By, Leaving, testing::Values(Exit::Back, Exit::Close, Exit::Quit));

TEST_F(Saving, QuittingAsksForEachChangedWindowBeforeItClosesTheOthers)
{
    RodorizWC& first = openLibrary();
    RodorizWC& second = openLibrary();
    newWindow();
    renameFirstAuthor(first, "Anne");
    renameFirstAuthor(second, "Anna");

    app->closeAllWindows();
    answerAlert("Don't Save");
    answerAlert("Cancel");
    // Of three windows only the first is gone, its change discarded. Cancel keeps the second and
    // also the unchanged one.
    EXPECT_EQ(app->windowControllers().size(), 2u);

    second.close();
    app->closeAllWindows(); // Takes the place of the question that is open.
    answerAlert("Save");
    EXPECT_TRUE(app->windowControllers().empty());
    // "Anne" was thrown away with the first window, so only the second window's "Anna" reaches the
    // file.
    EXPECT_THAT(storedNames(), ElementsAre("Anna", "Bob"));
}

} // namespace
} // namespace Testing
