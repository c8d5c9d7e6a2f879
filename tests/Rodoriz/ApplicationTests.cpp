/*
 * Drives whole windows of the application through clicks and keys, then checks the widgets, the
 * alerts and the stores on disk. The tests follow a project from the picker into the editor and
 * back, with setups that cannot be opened, a slow compiler, column layouts and preferences. Two
 * stores are in play: the application's own, which holds projects and column layouts, and the
 * library, which holds the authors. A restart between two steps shows what was really stored. The
 * slow compiler is held back by a file that the test writes when it wants the compilation to go
 * on.
 */
#include "Shell.h"

#include <Loom/TextField.h>
#include <Rodoriz/ProjectRecords.h>

#include <QDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QProcess>

namespace Testing {
namespace {

using OrvSettings::Preferences;
using testing::ElementsAre;
using testing::HasSubstr;

class Application : public Shell {
protected:
    // Reads the configuration of the project list rather than its cells, in the order in which the
    // window lists the projects.
    static QStringList listedTitles(RodorizWC& window)
    {
        QStringList titles;
        for (const auto& project : window.rodorizVC().pickerVC().listVC().configuration().projects)
            titles << project.title;
        return titles;
    }

    // Resizes the first column as a user would, by its border in the header. The grip is one pixel
    // left of where section 1 begins, which is the last pixel of section 0. A positive distance
    // widens the column: 40 turns a width of w into w + 40.
    static void dragNameColumn(RodorizWC& window, int distance)
    {
        const QHeaderView* header = table(window)->horizontalHeader();
        const QPoint edge(header->sectionViewportPosition(1) - 1, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
        QTest::mouseMove(header->viewport(), edge + QPoint(distance, 0));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(distance, 0));
        turnEventLoop();
    }

    static Loom::Button* openButton(RodorizWC& window)
    {
        return findByText<Loom::Button>(window.window(), "Open Project");
    }

    /// A project with a model source, whose compiler does not start before finishCompiling().
    RodorizWC& openSlowly()
    {
        // The script waits until a file with its own path plus ".go" exists, then passes its
        // arguments on to the real compiler. finishCompiling() writes that file as "runner.go", so
        // the name given here and the name there must stay in step.
        delegate.commandRunner = library.folder().writeScript(
            "runner", QString(R"(until [ -e "$0.go" ]; do sleep 0.01; done; '%1/orvel-momc' "$@")")
                          .arg(QApplication::applicationDirPath())
                          .toUtf8());
        addProject().setModelUrl(library.writeModelSource());
        return openLibrary();
    }

    void finishCompiling()
    {
        // The pointer becomes null when the process object is destroyed, so the wait below covers
        // its removal and not just the end of the program. The assertion catches a compiler that
        // was never started.
        const QPointer compiler = qApp->findChild<QProcess*>();
        ASSERT_TRUE(compiler);
        library.folder().write("runner.go");
        ASSERT_TRUE(eventually([&] { return !compiler; }));
        // Its result is delivered in a later turn.
        turnEventLoop();
    }
};

TEST_F(Application, AProjectIsMadeNamedSetUpOpenedLeftAndDeletedInEveryWindow)
{
    RodorizWC& other = newWindow();
    RodorizWC& window = newWindow();

    clickButton(window.window(), "New Project");
    type("Books");
    press(Qt::Key_Return);
    EXPECT_EQ(openAlert(), nullptr);
    // The other window was open before the project was made, so its list must follow changes made
    // elsewhere.
    EXPECT_THAT(listedTitles(other), ElementsAre("Books"));

    // The model is set directly on the record, while the store goes through the button and the
    // file dialog.
    app->store()->allProjects().front().setModelUrl(library.writeCompiledModel());
    click(findByAccessibleName(window.window(), "Store"));
    chooseFile(library.storePath());
    clickButton(window.window(), "Open Project");
    EXPECT_EQ(window.window()->windowTitle(), "Books");
    EXPECT_THAT(column(window, 0), ElementsAre("Ann", "Bob"));
    EXPECT_FALSE(window.toolbar().isVisible());

    clickButton(window.window(), "Back");
    EXPECT_EQ(window.window()->windowTitle(), "Orvel");
    // The toolbar state exists only while a project is being edited, so it must be empty again on
    // the picker.
    EXPECT_FALSE(window.editingToolbarState());

    clickButton(window.window(), "Delete Project");
    answerAlert("Cancel");
    EXPECT_THAT(listedTitles(window), ElementsAre("Books"));
    activate(window.window());
    clickButton(window.window(), "Delete Project");
    answerAlert("Delete Project");
    // Both lists are joined, so a title left in either window fails the check.
    EXPECT_THAT(listedTitles(window) + listedTitles(other), ElementsAre());

    restart();
    EXPECT_THAT(listedTitles(newWindow()), ElementsAre());
    // Deleting a project removes its record only. The library it pointed to keeps its authors.
    EXPECT_THAT(storedNames(), ElementsAre("Ann", "Bob"));
}

TEST_F(Application, AProjectThatCannotBeOpenedSaysSoAndStaysOnThePicker)
{
    auto project = addProject();
    project.setStoreUrl(std::nullopt);
    app->store()->save();
    RodorizWC& window = newWindow();
    EXPECT_FALSE(openButton(window)->isEnabled());
    // A double click tries to open the project even though the button is disabled, and so brings
    // up the reason as an alert.
    doubleClickCell(window.rodorizVC().pickerVC().listVC().table(), 0);
    EXPECT_EQ(alertText(), "Unable to create Core Data Stack\nYour Orvel project is probably not configured correctly. "
                           "Fix the configuration and try again.\nNo store has been chosen for the project.");
    answerAlert("OK");

    // A file that exists is enough to enable the button, because its content is not looked at
    // before the project is opened. The failure then comes from opening the store, with
    // "misconfigured" in place of the "not configured correctly" of an incomplete setup.
    project.setStoreUrl(library.folder().write("Damaged.sqlite", "no database"));
    app->store()->save();
    EXPECT_TRUE(openButton(window)->isEnabled());
    clickButton(window.window(), "Open Project");
    EXPECT_THAT(alertText().toStdString(), HasSubstr("Stack\nYour Orvel project is probably misconfigured"));
    answerAlert("Dismiss");

    EXPECT_FALSE(window.rodorizVC().editing());
    EXPECT_TRUE(window.toolbar().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Application, OpenProjectWaitsForAModelAndAChoiceAmongItsVersionsAndSaysWhichAreThere)
{
    auto project = addProject();
    project.setModelUrl(std::nullopt);
    app->store()->save();
    // This window stays open through the whole test, so that a choice made later in the second
    // window can be seen to reach it.
    RodorizWC& first = newWindow();
    EXPECT_FALSE(openButton(first)->isEnabled());
    EXPECT_THAT(openButton(first)->toolTip().toStdString(), HasSubstr("No model has been added to the project."));
    EXPECT_TRUE(findByText<Loom::Label>(first.window(), "No model has been added to the project."));
    doubleClickCell(first.rodorizVC().pickerVC().listVC().table(), 0);
    EXPECT_THAT(alertText().toStdString(), HasSubstr("\nNo model has been added to the project."));
    answerAlert("OK");

    for (const char* version : {"Versions/A.mom", "Versions/B.mom"})
        library.writeCompiledModel(version);
    // The model location is now a folder with two compiled versions. Neither is taken by default,
    // so the project stays closed until one is chosen.
    project.setModelUrl(library.folder().url("Versions"));
    app->store()->save();
    RodorizWC& window = newWindow();
    const QString versions = "The model location holds “A.mom” and “B.mom”";
    EXPECT_FALSE(openButton(window)->isEnabled());
    EXPECT_TRUE(findByText<Loom::Label>(window.window(), "No version of the model has been chosen."));
    EXPECT_THAT(openButton(window)->toolTip().toStdString(), HasSubstr(versions.toStdString()));
    doubleClickCell(window.rodorizVC().pickerVC().listVC().table(), 0);
    EXPECT_THAT(alertText().toStdString(), HasSubstr(versions.toStdString()));
    answerAlert("OK");

    auto* models = findByAccessibleName<Loom::TableView>(window.window(), "Model");
    // The order of the two rows is not assumed: if row 0 ends with "B.mom" it is clicked,
    // otherwise row 1.
    clickCell(models, models->cellText({0, 0}).endsWith("B.mom") ? 0 : 1);
    EXPECT_TRUE(openButton(window)->isEnabled());
    EXPECT_TRUE(openButton(first)->isEnabled());
    EXPECT_EQ(findByText<Loom::Label>(window.window(), "No version of the model has been chosen."), nullptr);
    clickButton(window.window(), "Open Project");
    EXPECT_THAT(column(window, 0), ElementsAre("Ann", "Bob"));
}

TEST_F(Application, OpenProjectStaysInSightWhenTheSetupScrolls)
{
    addProject();
    app->store()->save();
    RodorizWC& window = newWindow();
    // Takes the larger of each dimension: a width of at least 640 and, since 1 is below any useful
    // height, the least height the window allows. That is where the setup is most likely to need
    // scrolling.
    window.window()->resize(window.window()->minimumSize().expandedTo({640, 1}));
    turnEventLoop();
    const Loom::Button* button = openButton(window);
    const QRect shown(button->mapTo(window.window(), QPoint()), button->size());
    EXPECT_TRUE(window.window()->rect().contains(shown)) << shown.y() << " in " << window.window()->height();
    // A button scrolled out of its area could still have a rectangle inside the window. Its
    // visible region would then be empty.
    EXPECT_FALSE(button->visibleRegion().isEmpty());
}

TEST_F(Application, ASheetBlocksTheContentButNotTheClosingOfTheWindowWhileItsModelIsCompiled)
{
    RodorizWC& window = openSlowly();
    const QWidget* content = window.window()->centralWidget();
    const auto* sheet = window.window()->findChild<QDialog*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->accessibleName(), "Opening Project");
    EXPECT_TRUE(sheet->isVisible());
    // The content is disabled by hand, since a sheet that is not modal blocks nothing by itself.
    EXPECT_FALSE(content->isEnabled());
    // A window that a modal one blocks is never told that the user closes it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    finishCompiling();
    EXPECT_TRUE(content->isEnabled());
    EXPECT_THAT(column(window, 0), ElementsAre("Ann", "Bob"));
}

TEST_F(Application, ClosingOrQuittingWhileTheModelIsCompiledEndsTheCompilerAndTheWindow)
{
    for (const bool quits : {false, true}) {
        // Closing destroys the window, so a guarded pointer is held instead of a reference. It
        // turns null once the window is gone.
        const QPointer<RodorizWC> window = &openSlowly();
        ASSERT_NE(qApp->findChild<QProcess*>(), nullptr);
        if (quits)
            app->closeAllWindows();
        else
            window->close();
        turnEventLoop();
        EXPECT_FALSE(window);
        // "runner.go" is not written in this test, so the script would wait without end. The
        // process can disappear only because closing or quitting ends it.
        EXPECT_TRUE(eventually([] { return !qApp->findChild<QProcess*>(); })) << "the compiler still runs";
        turnEventLoop();
        EXPECT_TRUE(std::ranges::none_of(QApplication::topLevelWidgets(), &QWidget::isVisible));
    }
}

TEST_F(Application, AColumnLayoutBelongsToItsEntityAndSurvivesARestart)
{
    RodorizWC& window = openLibrary();
    const int defaultWidth = table(window)->columnWidth(0);
    dragNameColumn(window, 40);

    restart();
    RodorizWC& later = openLibrary();
    EXPECT_EQ(table(later)->columnWidth(0), defaultWidth + 40);
    // The click leads to the table of another entity. Its first column still has the default
    // width, which shows that the stored width was not applied to whatever stands first.
    clickCell(table(later), 0, 1);
    EXPECT_EQ(table(later)->columnWidth(0), defaultWidth);
}

TEST_F(Application, AProjectDeletedElsewhereStaysOpenAndStoresNoLayout)
{
    RodorizWC& window = openLibrary();
    clickButton(newWindow().window(), "Delete Project");
    answerAlert("Delete Project");

    // The rename belongs to the library and the drag to the project, whose record is already
    // deleted. Saving must write the first and quietly drop the second, so the layout table of the
    // project store stays empty.
    renameFirstAuthor(window, "Anne");
    dragNameColumn(window, 40);
    app->saveContext(window);

    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_THAT(storedNames(), ElementsAre("Anne", "Bob"));
    EXPECT_TRUE(SqlConnection(projectStorePath()).run("SELECT 1 FROM ZSBCOLUMN").empty());
}

TEST_F(Application, AProjectStoreThatCannotBeSavedGetsOneAlert)
{
    RodorizWC& window = openLibrary();
    // The trigger makes SQLite abort each insert into the layout table, while the rest of the
    // project store can still be written. The drag below needs such an insert.
    SqlConnection(projectStorePath())
        .run("CREATE TRIGGER refuse BEFORE INSERT ON ZSBCOLUMN BEGIN SELECT RAISE(ABORT, 'no room'); END");

    dragNameColumn(window, 20);
    EXPECT_THAT(alertText().toStdString(), HasSubstr("could not be saved"));
    answerAlert("OK");
    // The second drag runs into the same trigger, but the failure has been reported once and must
    // not interrupt the user again.
    dragNameColumn(window, 20);
    EXPECT_EQ(openAlert(), nullptr);
}

TEST_F(Application, TheEditorMenuIsInsertedOnce)
{
    QMenuBar menuBar;
    menuBar.addMenu("File");
    QMenu& help = *menuBar.addMenu("Help");

    app->configureMainMenuIfNeeded(menuBar, help);
    // Adding "Last" puts that menu in the bar before the call is made, which is why it appears in
    // the titles. A second insertion would show as another "Editor" just before it.
    app->configureMainMenuIfNeeded(menuBar, *menuBar.addMenu("Last"));

    QStringList titles;
    std::ranges::transform(menuBar.actions(), std::back_inserter(titles), &QAction::text);
    EXPECT_THAT(titles, ElementsAre("File", "Editor", "Help", "Last"));
}

TEST_F(Application, ChangedPreferencesReachTheProviderAndEveryWindow)
{
    // Keeps the preferences in memory. Its 4 fraction digits are set from the start and not
    // touched in the dialog, so finding 4 in a window proves that the value came from this
    // provider.
    struct Provider final : Rodoriz::PreferencesProviding {
        Preferences stored{.formatting = {.maximumFractionDigits = 4}};
        bool checks = false;

        Preferences preferences() const override { return stored; }
        void setPreferences(const Preferences& preferences) override { stored = preferences; }
        OrvSettings::UpdatesConfiguration updatesConfiguration() const override { return {checks}; }
        void setAutomaticallyChecksForUpdates(bool isOn) override { checks = isOn; }
    };
    const auto provider = std::make_shared<Provider>();
    app->preferencesProvider = provider;
    openLibrary();
    newWindow();

    // The steps are registered before the dialog is opened, because they run while it is modal.
    // They must end by closing it, or openPreferences() would not come back to the checks below.
    whenModal([](QWidget* settings) {
        click(findByText(settings, "Determine Automatically"));
        clickButton(settings, "Updates");
        click(findByText(settings, "Automatically check for updates"));
        settings->close();
    });
    app->openPreferences();

    EXPECT_FALSE(provider->stored.general.determineUniquenessConstraintViolationsAutomatically);
    EXPECT_TRUE(provider->checks);
    // One window shows the library and the other is still on the picker. Both must have the new
    // options, so that a project opened later starts with them.
    for (const auto& window : app->windowControllers())
        EXPECT_EQ(window->rodorizVC().editorVC().options().maximumFractionDigits, 4);
}

} // namespace
} // namespace Testing
