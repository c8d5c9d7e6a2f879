/*
 * Plays whole user sessions against the real program, then checks its exit code and the files it
 * leaves. GoogleTest builds a new Orvel fixture for each test, with its own model, store and
 * desktop, so no state passes between them. The program is a separate process, so tests keep in
 * step with it by waiting for a window, for rows in the store or for its end. The command line
 * test needs no desktop and starts the program itself.
 */
#include "Desktop.h"

#include <Keel/ExceptionError.h>
#include <support/base/Environment.h>
#include <support/base/SqlConnection.h>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// An author's columns are name and books; a book's title and author.
constexpr const char* libraryModel = R"(<model>
<entity name="Author">
    <attribute name="name" attributeType="String" defaultValueString="Nobody"/>
    <relationship name="books" optional="YES" toMany="YES" deletionRule="Nullify" destinationEntity="Book"
                  inverseName="author"/>
</entity>
<entity name="Book">
    <attribute name="title" attributeType="String" defaultValueString="Untitled"/>
    <relationship name="author" optional="YES" deletionRule="Nullify" destinationEntity="Author" inverseName="books"/>
</entity>
</model>)";

/// Right of the sidebar, and below the menu bar, the toolbar and the header.
constexpr QPoint firstCell(290, 113);

/// The texts of the one column. Nothing while the file is locked or has no such table.
QStringList select(const QString& path, const QString& statement)
{
    QStringList rows;
    try {
        // The statement must give text in its first column, since the QString found there is
        // dereferenced directly.
        for (const auto& row : SqlConnection(path).run(statement))
            rows << *row.front().getIf<QString>();
    } catch (const Keel::ExceptionError&) {
        // Rows gathered before the failure are dropped, so a caller sees the full result or
        // nothing.
        rows.clear();
    }
    return rows;
}

class Orvel : public testing::Test {
protected:
    /// Saves, and waits until the file holds these rows: everything typed so far has then been handled.
    void saveAndAwait(const QString& statement, const QStringList& rows)
    {
        // The keys are pressed once and only the reading is repeated. A fatal assertion leaves
        // just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as
        // well. Rows are compared in order.
        desktop.press("ctrl+s");
        ASSERT_TRUE(eventually([&] { return select(store, statement) == rows; }))
            << "the store has " << select(store, statement).join(", ").toStdString();
    }

    size_t numberOfProjects() const
    {
        // Unlike select(), this lets a read error through as an exception. The tests call it after
        // the program has ended.
        return SqlConnection(desktop.home().path("data/orvel/Projects.sqlite")).run("SELECT 1 FROM ZSBPROJECT").size();
    }

    // Members are built in this order and destroyed in reverse: the paths below need the folder,
    // and the desktop stops the program before the folder object goes.
    TemporaryFolder files;
    const QString store = files.write("Library.sqlite").toLocalFile();
    // The model is the folder "Library.xcdatamodel", not the "contents" file in it, so the last
    // part of the path is taken off.
    const QString model = QFileInfo(files.write("Library.xcdatamodel/contents", libraryModel).toLocalFile()).path();
    Desktop desktop;
};

TEST_F(Orvel, EditsAStoreAndFindsItsProjectAgain)
{
    const QString authors = "SELECT ZNAME FROM ZAUTHOR ORDER BY Z_PK";
    // The inner join leaves out a book without an author, so a row here also proves that the
    // relationship was saved.
    const QString books = "SELECT ZTITLE || ' by ' || ZNAME FROM ZBOOK JOIN ZAUTHOR ON ZAUTHOR.Z_PK = ZBOOK.ZAUTHOR";

    desktop.launch({model, store});
    desktop.focusWindow("^Library");
    desktop.press("ctrl+shift+n");
    ASSERT_NO_FATAL_FAILURE(saveAndAwait(authors, {"Nobody"}));

    desktop.click(firstCell);
    // Return opens the cell for editing, and ctrl+a selects the old text, so that typing replaces
    // "Nobody" instead of adding to it.
    desktop.press("Return ctrl+a");
    desktop.type("Ann Lee");
    desktop.press("Return");
    ASSERT_NO_FATAL_FAILURE(saveAndAwait(authors, {"Ann Lee"}));

    // Follows "books", and inserts a book there.
    desktop.press("Right Return ctrl+shift+n");
    ASSERT_NO_FATAL_FAILURE(saveAndAwait(books, {"Untitled by Ann Lee"}));

    // Quitting in the middle of an edit asks, and Return answers "Save".
    // The click is beside the last one, or on a quick machine the two would make a double click.
    desktop.click(firstCell + QPoint(40, 0));
    desktop.press("Return ctrl+a");
    desktop.type("Tides");
    desktop.press("ctrl+q");
    // The anchored pattern matches the question's title and not the editor's, which begins with
    // "Library".
    desktop.focusWindow("^Orvel$");
    desktop.press("Return");
    ASSERT_EQ(desktop.exitCode(), 0);

    // No waiting is needed here: the program has ended, so the file no longer changes.
    EXPECT_THAT(select(store, books), ElementsAre("Tides by Ann Lee"));
    EXPECT_THAT(select(store, "PRAGMA integrity_check"), ElementsAre("ok"));

    // The same model and store, spelled with a trailing slash and a "./". The project must be
    // recognised all the same, which the count of one below checks.
    desktop.launch({model + "/", files.path("./Library.sqlite")});
    desktop.focusWindow("^Library");
    desktop.press("ctrl+w");
    ASSERT_EQ(desktop.exitCode(), 0);
    EXPECT_EQ(numberOfProjects(), 1u);
}

TEST_F(Orvel, LeavesTheChoiceAmongSeveralModelsToTheUser)
{
    // With this second model, the folder passed below no longer points to a single one.
    files.write("Other.xcdatamodel/contents", libraryModel);

    // Showing the project chooses nothing, so the second start asks again.
    for (int start = 0; start < 2; ++start) {
        desktop.launch({files.path(), store});
        desktop.focusWindow("^Orvel$");
        desktop.press("ctrl+q");
        ASSERT_EQ(desktop.exitCode(), 0);
    }
    EXPECT_EQ(numberOfProjects(), 1u);
    const auto projects = desktop.home().path("data/orvel/Projects.sqlite");
    // The one project is stored without a model path, so neither start picked a model on the
    // user's behalf.
    EXPECT_EQ(SqlConnection(projects).run("SELECT 1 FROM ZSBPROJECT WHERE ZRELATIVEMODELPATH IS NULL").size(), 1u);
    EXPECT_TRUE(files.read("Library.sqlite").isEmpty());
}

TEST_F(Orvel, FitsItsFirstWindowOnTheScreenAtTwiceTheScale)
{
    // At a factor of 2, the screen of 1600 × 1000 pixels offers just 800 × 500 units for the
    // layout. The variable stays set for the second launch too.
    desktop.setVariable("QT_SCALE_FACTOR", "2");
    desktop.launch({model, store});
    desktop.focusWindow("^Library");
    const auto isOnScreen = [&] {
        const QRect window = desktop.windowGeometry();
        // The whole rectangle must lie inside. A window of 1600 × 1000 passes at 0, 0 but fails at
        // 1, 0.
        return QRect(0, 0, 1600, 1000).contains(window) ? testing::AssertionSuccess()
                                                        : testing::AssertionFailure()
                                                              << window.width() << " × " << window.height() << " at "
                                                              << window.x() << ", " << window.y();
    };
    EXPECT_TRUE(isOnScreen());

    // The picker, which shows the project's setup, is taller than the editor.
    desktop.press("ctrl+w");
    ASSERT_EQ(desktop.exitCode(), 0);
    desktop.launch();
    desktop.focusWindow("^Orvel$");
    EXPECT_TRUE(isOnScreen());
    desktop.press("ctrl+q");
    EXPECT_EQ(desktop.exitCode(), 0);
}

TEST_F(Orvel, CompilesWithTheCommandRunnerOfThePreferences)
{
    const QString compiler = QFileInfo(orvelPath()).path() + "/orvel-momc";
    // The script leaves a mark next to itself, "runner.ran" for "runner", and then becomes the
    // compiler with the same arguments. So the model still compiles, and the mark proves which way
    // the call went.
    const QUrl runner =
        files.writeScript("runner", QString(R"(touch "$0.ran"; exec '%1' "$@")").arg(compiler).toUtf8());
    // Written before the launch, so that the program finds it on starting.
    desktop.home().write("config/orvel/preferences.json", R"({
        "general": {"determineUniquenessConstraintViolationsAutomatically": true},
        "formatting": {"maximumFractionDigits": 4, "timeStyle": 0, "dateStyle": 1},
        "integration": {"xcrunUrl": ")" + runner.toEncoded() + R"("}})");

    desktop.launch({model, store});
    desktop.focusWindow("^Library");

    // Looked up once, without waiting: the runner must have been called by the time the editor's
    // window shows.
    EXPECT_TRUE(QFileInfo::exists(files.path("runner.ran")));
}

TEST_F(Orvel, StartsWithTheDefaultsWhenThePreferencesAreNoRegularFile)
{
    const QString preferences = desktop.home().path("config/orvel/preferences.json");
    const QString fifo = desktop.home().path("config/orvel/fifo");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(preferences).path()));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Reading either to its end would hang: opening a fifo waits for a writer, and /dev/zero never
    // runs out.
    for (const QString& target : {fifo, QString("/dev/zero")}) {
        SCOPED_TRACE(target.toStdString());
        // Removes the link and not its target. A link cannot be made where a file already exists,
        // so the second round depends on this.
        QFile::remove(preferences);
        ASSERT_TRUE(QFile::link(target, preferences));
        desktop.launch();
        desktop.focusWindow("^Orvel$");
        desktop.press("ctrl+q");
        EXPECT_EQ(desktop.exitCode(), 0);
        // The link must still be there, not replaced by a file of saved preferences.
        EXPECT_EQ(QFileInfo(preferences).symLinkTarget(), target);
    }
}

TEST_F(Orvel, EndsWithoutReplacingADamagedProjectStore)
{
    // An SQLite file starts with a fixed header, which these bytes lack, so the store cannot be
    // opened as a database.
    const QByteArray damage(2000, 'x');
    desktop.home().write("data/orvel/Projects.sqlite", damage);

    desktop.launch();
    desktop.focusWindow("^Orvel$");
    desktop.press("Return");

    EXPECT_EQ(desktop.exitCode(), 1);
    EXPECT_EQ(desktop.home().read("data/orvel/Projects.sqlite"), damage);
}

TEST(CommandLine, AnswersWithoutADisplay)
{
    // Arguments, exit code, and a part of the expected output.
    const std::tuple<QStringList, int, const char*> cases[] = {
        {{"--help"}, 0, "[MODEL STORE]"},
        {{"--version"}, 0, "orvel 1."},
        {{"--frobnicate"}, 1, "frobnicate"},
        {{"/"}, 1, "a model and a store"},
        {{"/", "/no/such.sqlite"}, 1, "/no/such.sqlite"},
    };
    for (const auto& [arguments, exitCode, text] : cases) {
        SCOPED_TRACE(text);
        QProcess orvel;
        // An answer may come on standard output or standard error; merged, one check covers both.
        orvel.setProcessChannelMode(QProcess::MergedChannels);
        // Without DISPLAY, the xcb platform cannot start. An answer therefore shows that the
        // arguments were dealt with before any window system was needed.
        orvel.start("env", QStringList{"-u", "DISPLAY", "QT_QPA_PLATFORM=xcb", orvelPath()} + arguments);
        ASSERT_TRUE(orvel.waitForFinished(60'000));
        EXPECT_EQ(orvel.exitCode(), exitCode);
        EXPECT_THAT(orvel.readAll().toStdString(), HasSubstr(text));
    }
}

} // namespace
} // namespace Testing
