/*
 * Drives the controls in real windows with clicks, keys, menus and dialogs, and checks what they
 * report. Two rules recur: a control reports what the user does but not what code sets, and a
 * callback may reconfigure or drop the control that is calling it. The tests collect reports in a
 * list and compare it as a whole, which also catches a report too many. Results that come after a
 * delay are awaited with eventually().
 */
#include <Loom/DateTimePickerController.h>
#include <Loom/DestroyLater.h>
#include <Loom/Label.h>
#include <Loom/PathControl.h>
#include <Loom/Picker.h>
#include <Loom/Popover.h>
#include <Loom/ScrollView.h>
#include <Loom/SearchField.h>
#include <Loom/SegmentedControl.h>
#include <Loom/SingleFilePickerPopupButton.h>
#include <Loom/SplitButton.h>
#include <support/base/Environment.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <QCalendarWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTimer>

#include <gmock/gmock.h>

using Loom::Alert;
using Loom::Button;
using Loom::DateTimePickerController;
using Loom::destroyLater;
using Loom::DetailsPopover;
using Loom::FloatingHeaderView;
using Loom::Label;
using Loom::MenuItem;
using Loom::PathControl;
using Loom::Picker;
using Loom::Popover;
using Loom::PopUpButton;
using Loom::SavePanel;
using Loom::ScrollView;
using Loom::SearchField;
using Loom::SegmentedControl;
using Loom::SingleFilePickerPopupButton;
using Loom::SplitButton;
using Loom::View;
using Loom::ViewController;
using Testing::answerAlert;
using Testing::cancelFileDialog;
using Testing::chooseFile;
using Testing::chooseMenuItem;
using Testing::click;
using Testing::clickButton;
using Testing::dismissPopup;
using testing::ElementsAre;
using Testing::eventually;
using Testing::find;
using testing::IsEmpty;
using Testing::menuTitles;
using Testing::openAlert;
using Testing::openMenu;
using Testing::openPopover;
using Testing::press;
using Testing::TestWindow;
using Testing::type;

TEST(Picker, ReportsOnlyTheUsersChoice)
{
    std::vector<int> chosen;
    Picker<int> picker;
    // Qt takes an ampersand in a menu title as the mark of a shortcut, so this title shows whether
    // it is escaped.
    picker.makeMenuItem = [](int item) { return std::make_unique<MenuItem>(QString("R&D %1").arg(item)); };
    QObject::connect(&picker, &PopUpButton::itemChosen, [&](int index) { chosen.push_back(picker.items()[index]); });
    picker.setNoSelectionPlaceholder("Nothing");
    picker.setItems({1, 2, 3});
    EXPECT_EQ(picker.title(), "Nothing");
    // Set from code, so 3 must not appear among the chosen items at the end.
    picker.setSelectedPickerItem(3);
    const TestWindow window(picker);

    click(&picker);
    EXPECT_THAT(menuTitles(), ElementsAre("R&D 1", "R&D 2", "R&D 3"));
    chooseMenuItem("R&D 2");
    // The selection follows the item and not its index: 2 moves from the second place to the first
    // and stays selected.
    picker.setItems({2, 4});
    EXPECT_EQ(picker.title(), "R&D 2");
    EXPECT_THAT(chosen, ElementsAre(2));
}

TEST(SplitButton, CanBeReconfiguredByItsOwnAction)
{
    QStringList log;
    SplitButton button("Insert");
    const auto becomeSingle = [&] {
        // Replaces the configuration that holds the running action. The next statement still uses
        // a captured reference, so the button must keep the action alive until it returns.
        button.setConfiguration({"plus", [&] { log << "single"; }});
        log << "secondary";
    };
    button.setConfiguration({"plus", std::vector<SplitButton::SecondaryAction>{{"Create", {}, becomeSingle}}});
    const TestWindow window(button);

    click(&button);
    chooseMenuItem("Create");
    // The button now has a single action, so a click runs it at once instead of opening a menu.
    click(&button);
    // With no action at all, a click must neither run the former one nor open a menu.
    button.setConfiguration({"plus"});
    click(&button);
    EXPECT_THAT(log, ElementsAre("secondary", "single"));
    EXPECT_FALSE(openMenu());
}

TEST(SplitButton, KeepsItsMenuWhileAnActionRunsAModalLoop)
{
    SplitButton button("Insert");
    bool hasMenuSurvived = false;
    const auto runModalLoop = [&] {
        // Becomes null if the menu is destroyed, which the test reads after the loop.
        const QPointer<QMenu> menu = button.menu();
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            // Replaces the configuration while the menu's action is still on the stack.
            button.setConfiguration({"plus"});
            // Gives the inner loop another turn before it ends, so a deletion that was merely
            // deferred would happen in it.
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        loop.exec();
        hasMenuSurvived = menu;
    };
    button.setConfiguration({"plus", std::vector<SplitButton::SecondaryAction>{{"Assign", {}, runModalLoop}}});
    const TestWindow window(button);

    click(&button);
    chooseMenuItem("Assign");
    EXPECT_TRUE(hasMenuSurvived);
}

TEST(SegmentedControl, ReportsOnlyTheUsersChoice)
{
    std::vector<int> chosen;
    SegmentedControl control({{"cube", "A"}, {"plus", "B"}, {"minus", "C"}});
    QObject::connect(&control, &SegmentedControl::segmentSelected, [&](int index) { chosen.push_back(index); });
    const TestWindow window(control);
    // Not reported, so the list below holds just the index of the clicked segment.
    control.setSelectedIndex(1);
    clickButton(&control, "C");
    EXPECT_THAT(chosen, ElementsAre(2));
    EXPECT_EQ(control.selectedIndex(), 2);
}

TEST(SearchField, WaitsForAPauseUnlessCleared)
{
    QStringList searches;
    SearchField field;
    QObject::connect(&field, &SearchField::searchRequested, [&](const QString& text) { searches << text; });
    const TestWindow window(field);
    click(&field);
    type("abc");
    // The three keys give one search, sent once the typing has paused.
    ASSERT_TRUE(eventually([&] { return !searches.isEmpty(); }));
    // Escape clears the field, and the empty search is checked without waiting, as it must not be
    // delayed.
    press(Qt::Key_Escape);
    EXPECT_THAT(searches, ElementsAre("abc", ""));
}

TEST(FilePanel, ControlsReportTheChosenFile)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    const QUrl url = QUrl::fromLocalFile(file.fileName());
    std::vector<std::optional<QUrl>> reported;
    const auto report = [&](const std::optional<QUrl>& url) { reported.push_back(url); };

    SingleFilePickerPopupButton picker;
    QObject::connect(&picker, &SingleFilePickerPopupButton::fileChosen, report);
    const TestWindow pickerWindow(picker);
    // The first round chooses the file and the second cancels.
    for (const bool cancels : {false, true}) {
        click(&picker);
        chooseMenuItem("Choose…");
        cancels ? cancelFileDialog() : chooseFile(file.fileName());
        // Cancelling leaves the title of the file chosen before.
        EXPECT_EQ(picker.title(), url.fileName());
    }

    PathControl path;
    QObject::connect(&path, &PathControl::urlChosen, report);
    const TestWindow pathWindow(path);
    for (const bool cancels : {false, true}) {
        click(&path);
        cancels ? cancelFileDialog() : chooseFile(file.fileName());
    }

    // The panel is a temporary that is gone by the time the file is chosen, so the open dialog
    // can't depend on it. The chosen file needn't exist.
    SavePanel{.nameFieldStringValue = "store.sqlite"}.beginSheetModal(&path, report);
    chooseFile(file.fileName() + ".new");
    // A cancelled picker reports nullopt, which is the second entry, while a cancelled path
    // control reports nothing.
    EXPECT_THAT(reported, ElementsAre(url, std::nullopt, url, QUrl::fromLocalFile(file.fileName() + ".new")));
}

TEST(Alert, NoKeyPressesADestructiveButton)
{
    std::vector<int> answers;
    ViewController controller;
    const TestWindow window(controller);
    const auto ask = [&] {
        Alert::alertWith("Delete?", "For good.")
            .addButton("Delete", Button::Role::Destructive)
            .addButton("Cancel")
            .beginSheetModal(controller.view(), [&](int index) { answers.push_back(index); });
    };

    ask();
    // The first button would be the natural default, but it is destructive, so Return must leave
    // the alert unanswered.
    press(Qt::Key_Return);
    EXPECT_THAT(answers, IsEmpty());
    // Escape stands for Cancel, the button at index 1.
    press(Qt::Key_Escape);
    ask();
    answerAlert("Delete");
    EXPECT_THAT(answers, ElementsAre(1, 0));

    // Without a destructive button Return closes the alert, and there need be neither buttons nor
    // a handler.
    Alert::critical("Failed", "").beginSheetModal(controller.view());
    press(Qt::Key_Return);
    EXPECT_FALSE(openAlert());
}

TEST(Popover, ReportsEachClosingOnceAndMayBeDroppedByItsContent)
{
    ViewController anchor;
    const TestWindow window(anchor);
    auto ownedPicker = std::make_unique<DateTimePickerController>();
    // The reference stays valid when the pointer moves into the popover, as the controller itself
    // doesn't move.
    DateTimePickerController& picker = *ownedPicker;
    auto popover = std::make_unique<DetailsPopover>(std::move(ownedPicker));
    int closings = 0;
    QObject::connect(popover.get(), &Popover::closed, [&] { ++closings; });
    const auto show = [&] { popover->show({100, 20, 10, 10}, anchor.view(), Qt::BottomEdge); };

    show();
    // Showing it again closes the first showing, which is why two closings are counted after one
    // dismissal.
    show();
    // The anchor rectangle starts at 20 and is 10 high, so its lower edge is at 30.
    EXPECT_GT(openPopover()->y(), anchor.view()->mapToGlobal(QPoint(0, 30)).y());
    dismissPopup();
    EXPECT_EQ(closings, 2);
    EXPECT_FALSE(popover->isShown());

    std::optional<Keel::Date> picked;
    QObject::connect(&picker, &DateTimePickerController::dateChosen, [&](const std::optional<Keel::Date>& date) {
        picked = date;
        popover->close();
        // The picker, which belongs to the popover, is still sending its signal here, so the
        // popover must outlive this call.
        destroyLater(std::move(popover));
    });
    // This is 01:00:00.5 on January 1, 2001.
    picker.setDate({3600.5});
    show();
    find<QCalendarWidget>(openPopover())->setSelectedDate({2001, 1, 2});
    press(Qt::Key_Return);
    // The new day keeps the hour but drops the half second: 24 hours plus 1 hour.
    EXPECT_EQ(picked, Keel::Date{25 * 3600});
    EXPECT_EQ(closings, 3);
    EXPECT_FALSE(openPopover());
}

TEST(ScrollView, KeepsItsHeaderInPlaceAndTellsWhileTheUserScrolls)
{
    auto* document = new View;
    document->setFixedHeight(5000);
    auto* header = new FloatingHeaderView;
    header->setContent(new Label("Header"));
    ScrollView view(document);
    view.setFloatingHeaderView(header);
    const TestWindow window(view);
    std::vector<bool> states{view.isLiveScrolling()};
    QObject::connect(&view, &ScrollView::liveScrollingChanged,
                     [&](bool isScrolling) { states.push_back(isScrolling); });

    // Moves the bar as a user's page step does; setting its value would not count as an action.
    find<QScrollArea>(&view)->verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepAdd);
    // The top of the document is now above the view, while the header hasn't moved with it.
    EXPECT_LT(document->mapTo(&view, QPoint()).y(), 0);
    EXPECT_EQ(header->y(), 0);
    // The end of scrolling is noticed only after a pause, so it has to be awaited.
    ASSERT_TRUE(eventually([&] { return !view.isLiveScrolling(); }));
    // The first value is the state before scrolling; the signal adds one entry for the start and
    // one for the end.
    EXPECT_THAT(states, ElementsAre(false, true, false));
}
