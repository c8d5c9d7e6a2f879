/*
 * Works the setup screen in a test window with clicks, keys, file dialogs and drops, and reads the
 * outcome from the signals for a chosen model, model URL and store URL. The fixture appends each
 * signal to a list of its own and does not clear the lists, so the check at the end of a test
 * covers the whole sequence of reports, including any that should not have come. Files live in a
 * temporary folder, and drops are sent as Qt drag events.
 */
#include <OrvSetup/OrvSetupVC.h>
#include <support/base/Environment.h>
#include <support/base/TemporaryFolder.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>

#include <gmock/gmock.h>

using OrvSetup::OrvSetupVC;
using Testing::cancelFileDialog;
using Testing::chooseFile;
using Testing::click;
using Testing::clickAt;
using Testing::clickButton;
using Testing::clickCell;
using testing::Contains;
using testing::ElementsAre;
using Testing::enterText;
using Testing::find;
using testing::IsEmpty;
using testing::Not;
using Testing::openAlert;
using Testing::openFileDialog;
using Testing::press;
using Testing::shownTexts;
using Testing::TemporaryFolder;
using Testing::TestWindow;
using Testing::turnEventLoop;

namespace {

class SetupScreen : public testing::Test {
protected:
    SetupScreen()
    {
        using OrvSetup::OrvSetupVC;
        // A report without a model is recorded as "none", so that it shows up in the list instead
        // of being lost.
        QObject::connect(&screen, &OrvSetupVC::modelChosen,
                         [this](const auto& item) { models.append(item ? item->title : "none"); });
        QObject::connect(&screen, &OrvSetupVC::modelUrlChosen,
                         [this](const auto& url) { modelUrls.append(url.value()); });
        QObject::connect(&screen, &OrvSetupVC::storeUrlChosen,
                         [this](const auto& url) { storeUrls.append(url.value()); });
    }

    /// Through the window, which finds the widget that takes drops as it does for a real drag.
    bool drop(QWidget* target, const QList<QUrl>& urls, const QString& text = {})
    {
        QMimeData data;
        data.setUrls(urls);
        data.setText(text);
        // The events go to the window, so the point has to be in the window's coordinates, not the
        // target's.
        const QPoint point = target->mapTo(window.window(), target->rect().center());
        // Both actions are offered to see that the screen picks the copy. A move would entitle the
        // source of the drag to remove the original.
        const auto actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, {});
        QDropEvent release(point, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.window()->windowHandle(), &enter);
        // As in a real drag, the release follows only if the drag was accepted on entering.
        if (!enter.isAccepted())
            return false;
        QCoreApplication::sendEvent(window.window()->windowHandle(), &release);
        EXPECT_EQ(release.dropAction(), Qt::CopyAction);
        return release.isAccepted();
    }

    TemporaryFolder folder;
    QStringList models;
    QList<QUrl> modelUrls;
    QList<QUrl> storeUrls;
    OrvSetupVC screen;
    // Declared after the screen that it shows, and so destroyed before it.
    TestWindow window{screen};
    Loom::TableView* list = find<Loom::TableView>(screen.view());
};

} // namespace

TEST_F(SetupScreen, ReportsTheRowThatIsSelectedAndNeverNoneOnAReload)
{
    EXPECT_THAT(shownTexts(screen.view()), Contains("Drop Model here…"));

    // The 2 selects the third row, which is reported as "c" without a click.
    screen.setConfiguration({{{{"a"}, {"b"}, {"c"}}, 2}});
    EXPECT_THAT(shownTexts(screen.view()), Not(Contains("Drop Model here…")));
    clickCell(list, 1);
    // Without a choice among the rows, none is chosen for the user.
    screen.setConfiguration({{{{"x"}, {"y"}}}});
    EXPECT_EQ(list->safeSelectedRow(), std::nullopt);
    clickCell(list, 1);
    // A Ctrl-click would normally deselect the row. Here the row stays selected and nothing is
    // reported.
    clickCell(list, 1, 0, Qt::ControlModifier);
    EXPECT_EQ(list->safeSelectedRow(), 1);
    // Neither an empty list nor a missing configuration may report "none" for the selection that
    // goes away.
    screen.setConfiguration({{}});
    screen.setConfiguration(std::nullopt);
    // Lets a report that was put off arrive before the list is compared.
    turnEventLoop();

    EXPECT_THAT(models, ElementsAre("c", "b", "y"));
    EXPECT_THAT(shownTexts(screen.view()), Contains("Drop Model here…"));
}

TEST_F(SetupScreen, TakesTheLastDroppedFileOrFolderAndRefusesTheRest)
{
    const QUrl file = folder.write("notes.txt");
    // Two files are dropped and the second is reported. Its .txt ending shows that a drop is not
    // limited to model files.
    EXPECT_TRUE(drop(list, {folder.write("Model.mom"), file}));
    EXPECT_TRUE(drop(list, {folder.url()}));
    EXPECT_FALSE(drop(list, {}, "some text"));
    // A URL is not enough: it has to name something local.
    EXPECT_FALSE(drop(list, {QUrl("https://example.com/Model.mom")}));
    EXPECT_THAT(modelUrls, ElementsAre(file, folder.url()));

    // The same file dropped on the path control is reported as a store instead of a model.
    EXPECT_TRUE(drop(find<Loom::PathControl>(screen.view()), {file}));
    EXPECT_THAT(storeUrls, ElementsAre(file));
}

TEST_F(SetupScreen, AModelIsChosenInTheFileDialogFromTheEmptyListOrTheButtonAndReportedAsADrop)
{
    const QUrl compiled = folder.write("Model.mom");
    // Writing the inner file also makes the folder around it, and path() cuts off "contents",
    // which leaves the folder itself.
    const QString source = QFileInfo(folder.write("Library.xcdatamodel/contents", "<model/>").toLocalFile()).path();
    clickAt(list->viewport(), list->viewport()->rect().center());
    ASSERT_TRUE(openFileDialog());
    EXPECT_THAT(openFileDialog()->nameFilters().front().toStdString(), testing::HasSubstr("*.mom"));
    chooseFile(compiled.toLocalFile());

    // A model source is a folder, which the dialog takes as a whole instead of going into it.
    list->setFocus();
    // With no rows, Return opens the dialog just as the click did.
    press(Qt::Key_Return);
    ASSERT_TRUE(openFileDialog());
    // Qt's own file dialog gives its name field this object name.
    enterText(openFileDialog()->findChild<QLineEdit*>("fileNameEdit"), source);
    EXPECT_EQ(openFileDialog(), nullptr);
    EXPECT_THAT(modelUrls, ElementsAre(compiled, QUrl::fromLocalFile(source)));

    // With rows to choose from, a click chooses a row, and the button below chooses another model.
    screen.setConfiguration({{{{"a"}, {"b"}}}});
    clickCell(list, 1);
    press(Qt::Key_Return);
    // Return on a selected row does not open the dialog, in contrast to Return on the empty list.
    EXPECT_EQ(openFileDialog(), nullptr);
    EXPECT_THAT(models, ElementsAre("b"));
    clickButton(screen.view(), "Choose Model…");
    ASSERT_TRUE(openFileDialog());
    chooseFile(compiled.toLocalFile());
    EXPECT_THAT(modelUrls, ElementsAre(compiled, QUrl::fromLocalFile(source), compiled));
}

TEST_F(SetupScreen, ChoosesAStoreOrCreatesAnEmptyOne)
{
    const QUrl existing = folder.write("old.sqlite", "data");
    click(find<Loom::PathControl>(screen.view()));
    chooseFile(existing.toLocalFile());
    // Choosing an existing store must not empty it.
    EXPECT_EQ(folder.read("old.sqlite"), "data");

    clickButton(screen.view(), "Create Empty Store…");
    // The cancelled dialog must add nothing, which the list of exactly two URLs below confirms.
    cancelFileDialog();
    clickButton(screen.view(), "Create Empty Store…");
    chooseFile(folder.path("new.sqlite"));

    EXPECT_THAT(storeUrls, ElementsAre(existing, folder.url("new.sqlite")));
    EXPECT_TRUE(QFileInfo::exists(folder.path("new.sqlite")));
    EXPECT_EQ(folder.read("new.sqlite"), "");
}

TEST_F(SetupScreen, AStoreThatCannotBeCreatedGivesAnAlertAndNoReport)
{
    clickButton(screen.view(), "Create Empty Store…");
    // Linux refuses new files in /proc even to root, so creation fails whatever rights the tests
    // run with.
    chooseFile("/proc/store.sqlite");

    ASSERT_TRUE(openAlert());
    // Only the start is compared, since the reason after the path is not fixed here.
    EXPECT_TRUE(openAlert()->alert().message.startsWith("/proc/store.sqlite: "));
    EXPECT_THAT(storeUrls, IsEmpty());
}
