/*
 * Checks what a project record keeps and how the setup view edits it, with real SQLite files and
 * model folders in a temporary place. Many checks read the record through a store opened anew from
 * the file, so a change counts only once it has been written. The configurator tests choose
 * locations, click rows and use file dialogs, then compare the record with the view. Lists of
 * models are tested on a bare location and through a project, where a kept listing may be used
 * again.
 */
#include <Keel/ExceptionError.h>
#include <Rodoriz/DefaultRodorizProjectConfigurator.h>
#include <Rodoriz/ProjectRecords.h>
#include <Rodoriz/SBProject+Setup.h>
#include <support/base/Environment.h>
#include <support/base/SqlConnection.h>
#include <support/base/TemporaryFolder.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <QDir>

#include <gmock/gmock.h>
#include <utime.h>

using Rodoriz::allProjectMetadata;
using Rodoriz::createProject;
using Rodoriz::DefaultRodorizModel;
using Rodoriz::DefaultRodorizProjectConfigurator;
using Rodoriz::findProject;
using Rodoriz::modelChoices;
using Rodoriz::ModelFile;
using Rodoriz::ModelFileCache;
using Rodoriz::readColumnLayout;
using Rodoriz::retitleProject;
using Rodoriz::RodorizProjectMetadata;
using Rodoriz::writeColumnLayout;
using Testing::cancelFileDialog;
using Testing::chooseFile;
using Testing::click;
using Testing::clickButton;
using Testing::clickCell;
using testing::ElementsAre;
using Testing::find;
using Testing::openFileDialog;
using Testing::SqlConnection;
using Testing::TemporaryFolder;
using Testing::TestWindow;
using Testing::turnEventLoop;

namespace {

struct ProjectRecord : testing::Test {
    /// As the next start of the program would find it.
    Cabinet::SBProject saved() const { return Cabinet::Store::open(path)->allProjects().at(0); }

    // The order of these members matters: each one is initialized from the one before it, from the
    // folder to the record.
    TemporaryFolder folder;
    QString path = folder.path("Projects.sqlite");
    std::shared_ptr<Cabinet::Store> store = Cabinet::Store::open(path);
    Cabinet::SBProject project = store->makeProject();
};

TEST_F(ProjectRecord, IsFoundByItsIdentityAlone)
{
    const RodorizProjectMetadata second = createProject(*store);
    // The fixture's own record is left without an id. It must not be listed, and the search for
    // empty metadata below must not find it.
    project.setId(std::nullopt);
    // The metadata carries an outdated title on purpose: the id alone has to lead to the record.
    retitleProject(*store, {second.id, "Stale"}, "Shop");

    EXPECT_THAT(allProjectMetadata(*Cabinet::Store::open(path)),
                ElementsAre(RodorizProjectMetadata{second.id, "Shop"}));
    EXPECT_FALSE(findProject(*store, {}));
}

TEST_F(ProjectRecord, ReplacesAColumnLayoutAsAWhole)
{
    using Layout = Loom::ColumnConfiguration;
    EXPECT_FALSE(readColumnLayout(project, "Book"));

    // The names are not in alphabetical order, so the comparison also shows that the order of the
    // columns is kept.
    const Layout three{{{"c", 80}, {"a", 120, true}, {"b", 40}}};
    writeColumnLayout(three, project, "Book");
    EXPECT_EQ(readColumnLayout(saved(), "Book"), three);
    // A layout belongs to one name in one project. Another name, or the same name in a new
    // project, has none.
    EXPECT_FALSE(readColumnLayout(project, "Author"));
    EXPECT_FALSE(readColumnLayout(store->makeProject(), "Book"));

    // Written through a second opening of the file, so the next write comes from a project object
    // that was loaded before these two columns existed.
    writeColumnLayout({{{"z", 1}, {"y", 2}}}, saved(), "Book");
    writeColumnLayout({{{"b", std::nullopt}}}, project, "Book");
    // A column without a width is read back with the width 0.
    EXPECT_EQ(readColumnLayout(saved(), "Book"), (Layout{{{"b", 0}}}));
    SqlConnection sql(path);
    // Three columns were written, then two, then one. A single row in the table proves that the
    // earlier ones were deleted and not just detached from the project.
    EXPECT_EQ(sql.run("SELECT Z_PK FROM ZSBCOLUMN").size(), 1);

    // A stored fraction is cut off, so 120.9 gives 120 and not 121. A number too large for an int,
    // such as 1e300, gives 0.
    for (const auto& [stored, width] : {std::pair("120.9", 120), std::pair("1e300", 0)}) {
        sql.run(QString("UPDATE ZSBCOLUMN SET ZWIDTH = %1").arg(stored));
        EXPECT_EQ(readColumnLayout(saved(), "Book"), (Layout{{{"b", width}}}));
    }
}

TEST(ModelChoices, AreTheModelsAtTheLocation)
{
    const TemporaryFolder folder;
    for (const char* file :
         {"app/a/One.xcdatamodel/contents", "app/b/Two.xcdatamodeld/V1.xcdatamodel/contents", "app/c.mom", "doc/a.txt"})
        folder.write(file);
    // A link whose target does not exist. Its name ends like that of a model, yet it must not be
    // listed.
    QFile::link(folder.path("gone"), folder.path("app/Broken.mom"));
    const OrvSetup::DefaultFileSystem fs;
    // A model that is a folder is one row, without its contents. For a versioned one the row is
    // the version inside, not the outer folder.
    const QStringList inApp{"app/a/One.xcdatamodel", "app/b/Two.xcdatamodeld/V1.xcdatamodel", "app/c.mom"};

    struct Case {
        QString location;
        std::optional<QString> chosen;
        QStringList rows;
        std::optional<int> selected;
    };
    // The chosen path is relative to the location: "c.mom" in "app" is row 2, and "other.mom"
    // matches no row, so none is selected. Where the location is itself a model, its only row is
    // selected whatever the old choice was.
    for (const Case& test : std::vector<Case>{{"app", "c.mom", inApp, 2},
                                              {"app", "other.mom", inApp, std::nullopt},
                                              {"app/c.mom", "old", {"app/c.mom"}, 0},
                                              {"app/a/One.xcdatamodel", "old", {"app/a/One.xcdatamodel"}, 0},
                                              {"doc", std::nullopt, {}, std::nullopt}}) {
        SCOPED_TRACE(test.location.toStdString());
        const auto choices = DefaultRodorizModel::make(folder.url(test.location), test.chosen, fs);
        QStringList rows;
        for (const auto& item : choices.modelConfig.items) {
            // Compared relative to the temporary folder, so that the expected rows do not depend
            // on where it lies.
            rows.append(QDir(folder.path()).relativeFilePath(item.title));
            EXPECT_EQ(choices.file(item).value().fileUrl(), folder.url(rows.back()));
        }
        EXPECT_EQ(rows, test.rows);
        EXPECT_EQ(choices.modelConfig.indexOfSelectedItem, test.selected);
    }
    // A missing location and a file that is no model are errors, unlike the folder "doc" above,
    // which only gives an empty list.
    for (const char* location : {"gone", "doc/a.txt"})
        EXPECT_THROW(ModelFile::modelFiles(folder.url(location), fs), Keel::ExceptionError);
}

TEST_F(ProjectRecord, ListsItsModelLocationAgainOnceTheFolderHasChanged)
{
    folder.write("models/a/A.mom");
    project.setModelUrl(folder.url("models"));
    const auto rowCount = [&](ModelFileCache::Listing listing) {
        return modelChoices(project, listing).modelConfig.items.size();
    };
    // Nothing has been listed yet, so even Reuse has to read the folder here.
    EXPECT_EQ(rowCount(ModelFileCache::Listing::Reuse), 1);

    // A change deep inside leaves the folder's own time alone.
    folder.write("models/a/B.mom");
    EXPECT_EQ(rowCount(ModelFileCache::Listing::Reuse), 1);
    EXPECT_EQ(rowCount(ModelFileCache::Listing::Fresh), 2);

    folder.write("models/a/C.mom");
    // The count is 2 and not 1, as the fresh listing took the place of the kept one. C is not seen
    // yet, being as deep inside as B was.
    EXPECT_EQ(rowCount(ModelFileCache::Listing::Reuse), 2);
    // Moves the time of "models" itself 10 seconds ahead, which is what makes Reuse list again and
    // find all three.
    const utimbuf later{.actime = 0,
                        .modtime = QFileInfo(folder.path("models")).lastModified().toSecsSinceEpoch() + 10};
    ASSERT_EQ(utime(qPrintable(folder.path("models")), &later), 0);
    EXPECT_EQ(rowCount(ModelFileCache::Listing::Reuse), 3);

    project.setModelUrl(folder.url("gone"));
    // A location that cannot be listed gives no rows here, where ModelFile::modelFiles() would
    // throw.
    EXPECT_EQ(rowCount(ModelFileCache::Listing::Reuse), 0);
}

TEST_F(ProjectRecord, AlwaysAgreesWithTheSelectedModel)
{
    for (const char* file : {"one/A.mom", "one/B.mom", "two/C.mom", "Single.xcdatamodel/contents"})
        folder.write(file);
    DefaultRodorizProjectConfigurator configurator(project);
    const TestWindow window(configurator.viewController());
    // Emits the view's signal directly, so that a location can be chosen without a file dialog.
    const auto drop = [&](const QUrl& url) { Q_EMIT configurator.viewController().vc().modelUrlChosen(url); };

    auto* table = find<Loom::TableView>(configurator.viewController().view());
    drop(folder.url("one"));
    // The test does not save the store itself. The configurator must have written the choice by
    // the time the file is opened again.
    EXPECT_EQ(saved().modelUrl(), folder.url("one"));
    // With two models to choose from, none is taken unasked: the path stays empty and no row is
    // selected.
    EXPECT_FALSE(saved().relativeModelPath());
    EXPECT_TRUE(table->selectedRowIndexes().isEmpty());
    turnEventLoop();
    clickCell(table, 1);
    EXPECT_EQ(saved().relativeModelPath(), "B.mom");
    // Choosing the same location again must not lose the choice of B in row 1.
    drop(folder.url("one"));
    EXPECT_EQ(table->safeSelectedRow(), 1);

    drop(folder.url("two"));
    EXPECT_EQ(saved().modelUrl(), folder.url("two"));
    // This folder holds a single model, which is chosen at once and replaces the "B.mom" of the
    // former location.
    EXPECT_EQ(saved().relativeModelPath(), "C.mom");

    drop(folder.url("Single.xcdatamodel"));
    EXPECT_EQ(saved().modelUrl(), folder.url("Single.xcdatamodel"));
    // The location is the model itself, so there is no path below it to keep, and that of the
    // former location must go.
    EXPECT_FALSE(saved().relativeModelPath());
}

TEST_F(ProjectRecord, KeepsAModelThatIsOutOfReachWhileAStoreIsChosen)
{
    folder.write("disk/A.mom");
    project.setModelUrl(folder.url("disk"));
    project.setRelativeModelPath("A.mom");
    DefaultRodorizProjectConfigurator configurator(project);
    const TestWindow window(configurator.viewController());
    // Removed only after the configurator was built, so the model disappears under a view that is
    // already open.
    QDir(folder.path("disk")).removeRecursively();

    // The space and the "#" must survive the way from path to URL and back. In a URL, a bare "#"
    // would start the fragment and cut the name short.
    const QUrl storeUrl = folder.write("data/Shop #1.sqlite");
    auto* pathControl = find<Loom::PathControl>(configurator.viewController().view());
    click(pathControl);
    chooseFile(storeUrl.toLocalFile());

    EXPECT_EQ(saved().storeUrl(), storeUrl);
    ASSERT_FALSE(pathControl->pathItems().empty());
    EXPECT_EQ(pathControl->pathItems().back().title, "Shop #1.sqlite");
    // Choosing a store may write the store's URL only. Neither part of the model's location is
    // cleared because the folder is gone.
    EXPECT_EQ(saved().modelUrl(), folder.url("disk"));
    EXPECT_EQ(saved().relativeModelPath(), "A.mom");
}

TEST_F(ProjectRecord, KeepsAChosenModelThatIsMissingAndChoosesNoneForTheUser)
{
    for (const char* file : {"models/A.mom", "models/B.mom"})
        folder.write(file);
    project.setModelUrl(folder.url("models"));
    struct Case {
        std::optional<QString> chosen;
        // Also picks the case: 1 means that B is removed before the view is built.
        int rows;
    };
    // B is on a disk that is not mounted in the second case.
    for (const Case& test : {Case{std::nullopt, 2}, Case{"B.mom", 1}}) {
        SCOPED_TRACE(test.rows);
        project.setRelativeModelPath(test.chosen);
        // Saved by hand, since the configurator is expected to leave the record alone and saved()
        // reads only the file.
        store->save();
        if (test.rows == 1)
            QFile::remove(folder.path("models/B.mom"));
        DefaultRodorizProjectConfigurator configurator(project);
        const TestWindow window(configurator.viewController());
        turnEventLoop();

        auto* table = find<Loom::TableView>(configurator.viewController().view());
        EXPECT_EQ(table->numberOfRows(), test.rows);
        // In the second case A is the only row, yet it is not selected. A lone model is taken when
        // its folder is chosen, but merely showing a record must not replace the missing B with A.
        EXPECT_TRUE(table->selectedRowIndexes().isEmpty());
        EXPECT_EQ(saved().relativeModelPath(), test.chosen);
        EXPECT_EQ(saved().modelUrl(), folder.url("models"));
    }
}

TEST_F(ProjectRecord, FileDialogsStartBesideTheStoreOrElseTheModel)
{
    folder.write("app/Model.mom");
    const QUrl storeUrl = folder.write("data/Shop.sqlite");
    project.setModelUrl(folder.url("app/Model.mom"));
    DefaultRodorizProjectConfigurator configurator(project);
    const TestWindow window(configurator.viewController());
    QWidget* view = configurator.viewController().view();

    // Opens a dialog, notes its folder and cancels, so that the record stays as it was. If no
    // dialog opened, the empty string fails the comparison.
    const auto startingFolder = [&](const std::function<void()>& open) {
        open();
        QFileDialog* dialog = openFileDialog();
        QString folder = dialog ? dialog->directory().absolutePath() : QString();
        if (dialog)
            cancelFileDialog();
        return folder;
    };
    const auto chooseStore = [&] { click(find<Loom::PathControl>(view)); };
    const auto createStore = [&] { clickButton(view, "Create Empty Store…"); };
    // The project has no store yet, so both dialogs start in the model's folder.
    EXPECT_EQ(startingFolder(chooseStore), folder.path("app"));
    EXPECT_EQ(startingFolder(createStore), folder.path("app"));

    chooseStore();
    chooseFile(storeUrl.toLocalFile());
    // The model is still set, but the store's folder now comes first for both dialogs.
    EXPECT_EQ(startingFolder(chooseStore), folder.path("data"));
    EXPECT_EQ(startingFolder(createStore), folder.path("data"));
}

} // namespace
