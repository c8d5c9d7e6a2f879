/*
 * Tests how a project store saves to its SQLite file, alone and beside other writers. The fixture
 * opens a store in a fresh folder and collects the reasons of failed saves. The tests then open a
 * second Store on the same path, either to see what has reached the file or to play another
 * process, and use plain SQL to make saves fail or to look into the tables.
 */
#include <Cabinet/Store.h>
#include <support/base/Environment.h>
#include <support/base/SqlConnection.h>
#include <support/base/TemporaryFolder.h>

#include <gmock/gmock.h>

using Cabinet::SBProject;
using Cabinet::Store;
using testing::ElementsAre;
using Testing::SqlConnection;
using Testing::TemporaryFolder;

namespace {

QStringList titlesIn(Store& store)
{
    // A project without a title shows up as "nil", which keeps it apart from one whose title is
    // empty.
    QStringList titles;
    for (const SBProject& project : store.allProjects())
        titles.append(project.title().value_or("nil"));
    return titles;
}

// Takes a copy, so that tests can pass a const project. The copy still changes the same stored
// project.
void retitle(SBProject project, const QString& title)
{
    project.setTitle(title);
    project.store().save();
}

// The order of the members matters: the store needs the path, and the subscription, destroyed
// first, must not outlive the list it appends to.
struct ProjectStore : testing::Test {
    TemporaryFolder folder;
    // Neither folder exists yet, so opening the store has to create both.
    QString path = folder.path("new/folder/Projects.sqlite");
    std::shared_ptr<Store> store = Store::open(path);
    QStringList failures;
    Keel::Subscription subscription =
        store->didFailToSave().subscribe([this](const QString& reason) { failures.append(reason); });
};

TEST_F(ProjectStore, SavesMadeAndDeletedProjectsAtOnce)
{
    const SBProject first = store->makeProject();
    const SBProject second = store->makeProject();
    EXPECT_NE(first.id(), second.id());
    // Nothing has called save() so far, so the second store finds the projects only if making them
    // saved them.
    EXPECT_THAT(titlesIn(*Store::open(path)), ElementsAre("", ""));

    store->makeColumnLayout("Book", first).appendColumn(store->makeColumn());
    store->save();
    store->deleteProject(first);

    const auto remaining = Store::open(path)->allProjects();
    ASSERT_EQ(remaining.size(), 1);
    EXPECT_EQ(remaining[0].id(), second.id());
    // Deleting the project must take its layout and the layout's column along. The union is empty
    // only if both tables are.
    EXPECT_TRUE(SqlConnection(path).run("SELECT Z_PK FROM ZSBCOLUMN UNION SELECT Z_PK FROM ZSBCOLUMNLAYOUT").empty());
}

TEST_F(ProjectStore, RefusesAnotherKindOfFileAndLeavesItAlone)
{
    folder.write("notes.txt", "These are not projects.");
    // This one is a valid database, but with foreign tables, so being SQLite isn't enough.
    SqlConnection(folder.path("other.sqlite")).run("CREATE TABLE notes (text)");
    for (const QString name : {"notes.txt", "other.sqlite"}) {
        const QByteArray before = folder.read(name);
        EXPECT_THROW(Store::open(folder.path(name)), Keel::ExceptionError);
        EXPECT_EQ(folder.read(name), before);
    }
    // The parent of this path is a file, so the folder can't be created.
    EXPECT_THROW(Store::open(folder.path("notes.txt/Projects.sqlite")), Keel::ExceptionError);
}

TEST_F(ProjectStore, PublishesARunOfFailedSavesOnceAndKeepsTheChanges)
{
    const SBProject project = store->makeProject();
    SqlConnection sql(path);
    // Makes SQLite abort updates of projects, while reading and inserting still work.
    const QString refuse = "CREATE TRIGGER refuse BEFORE UPDATE ON ZSBPROJECT BEGIN SELECT RAISE(ABORT, 'no'); END";

    sql.run(refuse);
    retitle(project, "One");
    retitle(project, "Two");
    // The second failure follows the first with no successful save between them, so it isn't
    // published again.
    EXPECT_EQ(failures.size(), 1);

    sql.run("DROP TRIGGER refuse");
    // The title "Two" was kept in memory through the failures, and this save writes it.
    store->save();
    EXPECT_THAT(titlesIn(*Store::open(path)), ElementsAre("Two"));

    sql.run(refuse);
    retitle(project, "Three");
    // The successful save ended the run, so this failure counts as a new one.
    EXPECT_EQ(failures.size(), 2);
}

TEST_F(ProjectStore, BuildsOnWhatAnotherProcessHasSaved)
{
    SBProject kept = store->makeProject();
    const SBProject lost = store->makeProject();
    ASSERT_THAT(titlesIn(*store), ElementsAre("", ""));

    const auto other = Store::open(path);
    retitle(other->allProjects()[0], "Theirs");
    other->deleteProject(other->allProjects()[1]);
    retitle(other->makeProject(), "New");

    // The other store changed the title of this project and this one changes its path, so both
    // changes can be kept.
    kept.setRelativeModelPath("Model.mom");
    // The project is already deleted in the file. The change is dropped without a reported
    // failure.
    retitle(lost, "Too late");
    retitle(store->makeProject(), "Ours");

    EXPECT_THAT(failures, ElementsAre());
    EXPECT_THAT(titlesIn(*store), ElementsAre("Theirs", "New", "Ours"));
    EXPECT_EQ(other->allProjects()[0].relativeModelPath(), "Model.mom");
}

TEST_F(ProjectStore, GoesOnSavingAfterAnotherProcessOvertookAChange)
{
    SBProject project = store->makeProject();
    project.setTitle("Ours");
    retitle(Store::open(path)->allProjects()[0], "Theirs");
    // Both sides changed the same title, so this save fails and the value in the file stands.
    store->save();
    EXPECT_EQ(failures.size(), 1);

    // The lost change must not block later saves: the new project arrives, and the title remains
    // "Theirs".
    store->makeProject();
    EXPECT_THAT(titlesIn(*Store::open(path)), ElementsAre("Theirs", ""));
}

} // namespace
