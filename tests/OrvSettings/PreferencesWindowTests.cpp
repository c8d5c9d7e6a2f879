/*
 * Drives the preferences window with simulated clicks, menus, typing and keys, and checks what the
 * controller publishes through its signals. The fixture stores a starting value, records later
 * preferencesChanged signals in a list, and keeps an expected value that the tests edit alongside
 * the user's actions. Taking the list empties it, so a check sees what was published since the
 * previous one, and a single match proves that there was one signal. A widget is looked up after
 * its pane has been shown.
 */
#include <OrvSettings/DateTimeStylePicker.h>
#include <OrvSettings/DecimalPicker.h>
#include <OrvSettings/OrvSettingsWC.h>
#include <OrvSettings/UpdateIntervalPicker.h>
#include <support/base/Environment.h>
#include <support/base/TemporaryFolder.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <QCheckBox>

#include <gmock/gmock.h>

using OrvSettings::DateTimeStylePicker;
using OrvSettings::OrvSettingsWC;
using OrvSettings::Preferences;
using OrvSettings::UpdateIntervalPicker;
using Testing::activate;
using Testing::chooseFile;
using Testing::chooseMenuItem;
using Testing::click;
using Testing::clickButton;
using testing::Contains;
using testing::ElementsAre;
using Testing::enterText;
using Testing::eventually;
using Testing::find;
using Testing::findAll;
using testing::IsEmpty;
using Testing::press;
using Testing::shownTexts;
using Testing::TemporaryFolder;
using Testing::type;

namespace {

class PreferencesWindow : public testing::Test {
protected:
    PreferencesWindow()
    {
        // Set before the signal is connected, so this value reaches the list through the next
        // line, as the controller gives it back.
        controller.setPreferences(expected);
        published.push_back(controller.preferences());
        QObject::connect(&controller, &OrvSettingsWC::preferencesChanged,
                         [this](const auto& value) { published.push_back(value); });
        activate(window);
    }

    void showPane(const QString& title)
    {
        clickButton(window, title);
        // The window takes the height of the new pane over some turns of the event loop. Clicking
        // before it has settled could miss the widget.
        ASSERT_TRUE(eventually([this] { return window->height() == window->sizeHint().height(); }));
    }

    std::vector<Preferences> takePublished() { return std::exchange(published, {}); }

    Preferences expected{.formatting = {12}, .integration = std::nullopt, .updates = std::nullopt};
    OrvSettingsWC controller;
    // Borrowed from the controller, which therefore has to be declared first.
    QWidget* window = controller.window();
    std::vector<Preferences> published;
};

} // namespace

TEST_F(PreferencesWindow, PublishesEachChangeOnceAsAWholeValue)
{
    EXPECT_THAT(takePublished(), ElementsAre(expected));

    click(find<QCheckBox>(window));
    expected.general = {false};
    EXPECT_THAT(takePublished(), ElementsAre(expected));

    showPane("Formatting");
    // The pickers are told apart by their order in the window: 0 is the time style, 1 the date
    // style.
    click(findAll<DateTimeStylePicker>(window).at(0));
    chooseMenuItem("Full");
    expected.formatting.timeStyle = Preferences::Formatting::DateTimeStyle::Full;
    EXPECT_THAT(takePublished(), ElementsAre(expected));

    click(findAll<DateTimeStylePicker>(window).at(1));
    chooseMenuItem("None");
    expected.formatting.dateStyle = Preferences::Formatting::DateTimeStyle::None;
    EXPECT_THAT(takePublished(), ElementsAre(expected));

    const TemporaryFolder folder;
    showPane("Integration");
    expected.integration = {folder.write("xcrun")};
    click(find<Loom::SingleFilePickerPopupButton>(window));
    chooseMenuItem("Choose…");
    chooseFile(folder.path("xcrun"));
    EXPECT_THAT(takePublished(), ElementsAre(expected));

    showPane("Updates");
    // Three choices give one report. Daily publishes nothing although no interval is stored yet,
    // the first Weekly publishes, and the second changes nothing.
    for (const char* title : {"Daily", "Weekly", "Weekly"}) {
        click(find<UpdateIntervalPicker>(window));
        chooseMenuItem(title);
    }
    expected.updates = {Preferences::Updates::Interval::Weekly};
    EXPECT_THAT(takePublished(), ElementsAre(expected));
}

TEST_F(PreferencesWindow, FractionDigitsStayAsStoredUntilTheUserGivesACountInRange)
{
    takePublished();
    showPane("Formatting");
    auto* field = find<Loom::TextField>(window);
    // The fixture stores 12, yet the field shows 5, and showing it must not write the 5 back.
    EXPECT_EQ(field->stringValue(), "5");

    // 6 is out of range, so it is not published, and Escape drops the text before the next entry.
    enterText(field, "6");
    press(Qt::Key_Escape);
    EXPECT_THAT(takePublished(), IsEmpty());

    enterText(field, "4");
    expected.formatting.maximumFractionDigits = 4;
    EXPECT_THAT(takePublished(), ElementsAre(expected));

    find<Loom::Stepper>(window)->setFocus();
    // The step starts from the 4 just entered, and the field has to follow to 3.
    press(Qt::Key_Down);
    expected.formatting.maximumFractionDigits = 3;
    EXPECT_THAT(takePublished(), ElementsAre(expected));
    EXPECT_EQ(field->stringValue(), "3");
}

TEST_F(PreferencesWindow, TheUpdateSwitchGoesToTheHostAndKeepsItsState)
{
    std::vector<bool> switches;
    QObject::connect(&controller, &OrvSettingsWC::automaticallyChecksForUpdatesSwitched,
                     [&](bool isOn) { switches.push_back(isOn); });
    takePublished();
    showPane("Updates");
    EXPECT_THAT(shownTexts(window), Contains("never"));

    click(find<QCheckBox>(window));
    EXPECT_THAT(switches, ElementsAre(true));
    // The switch is reported by its own signal and is not part of the preferences value.
    EXPECT_THAT(takePublished(), IsEmpty());

    click(find<UpdateIntervalPicker>(window));
    chooseMenuItem("Hourly");
    // Choosing an interval must not put the switch back.
    EXPECT_TRUE(find<QCheckBox>(window)->isChecked());
}

TEST_F(PreferencesWindow, ClosesWithEscapeOnceNothingInsideUsesItAndWithCtrlW)
{
    showPane("Formatting");
    auto* field = find<Loom::TextField>(window);
    click(field);
    type("7");
    // This Escape is used up by the edit: 7 is dropped, 5 returns and the window stays open.
    press(Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(field->stringValue(), "5");

    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        activate(window);
        // The first pass closes the window, so without this check the second could succeed on a
        // window that was never shown again.
        ASSERT_TRUE(window->isVisible());
        press(keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(window->isVisible());
    }
}
