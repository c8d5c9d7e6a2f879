/*
 * Checks the texts and roles with which a size control, a relationship button and a table cell
 * show counts, nil and differing values. The cases of a table run through one control in turn, so
 * that text, colour or a disabled state left over from the case before makes the next one fail.
 */
#include <OrvUIControls/DataInputValueControl.h>
#include <OrvUIControls/RelationshipButton.h>
#include <support/base/Environment.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Windows.h>

#include <QTest>

#include <gmock/gmock.h>

namespace {

using OrvUIControls::DataInputValueControl;
using OrvUIControls::DisplayText;
using OrvUIControls::RelationshipButton;
using Testing::TestWindow;
using Testing::textOf;
using enum DisplayText::Role;

TEST(DataInputValueControl, ShowsWhatACellShowsAndNothingOfTheValueBefore)
{
    using Size = DataInputValueControl::Value;
    // Plain texts and placeholders alternate to expose leftovers. Units are steps of 1024: 1024
    // gives "1 KB", while 1000 is still counted in bytes.
    const std::pair<Size, DisplayText> cases[] = {
        {Size::byteCount(1024), {"1 KB"}},        {Size::multipleValues(), {"Multiple Values", Placeholder}},
        {Size::byteCount(0), {"Zero KB"}},        {Size::byteCount(std::nullopt), {"nil", Placeholder}},
        {Size::byteCount(1000), {"1,000 bytes"}},
    };
    DataInputValueControl control;
    TestWindow window(control);
    // A control that was given no value shows nil.
    EXPECT_EQ(textOf(&control), "nil");

    for (const auto& [size, shown] : cases) {
        control.setValue(size);
        EXPECT_EQ(textOf(&control), shown.text);
        EXPECT_EQ(size.displayText(), shown);
    }
    // Asking for an edit has no effect, as the size is for display.
    control.beginEditing();
    EXPECT_FALSE(control.isEditing());
}

TEST(RelationshipButton, ShowsTheCountAndCanBeClickedUnlessTheObjectsDisagree)
{
    using Count = RelationshipButton::Value;
    // The number is how many clicks get through. Nil can still be clicked, whereas differing
    // values and a missing configuration block the click. A clickable case after each of these
    // shows that the block is lifted again.
    const std::tuple<std::optional<RelationshipButton::Configuration>, DisplayText, int> cases[] = {
        {{{Count::integer(0)}}, {"0 objects"}, 1},
        {{{Count::integer(1)}}, {"1 object"}, 1},
        {std::nullopt, {""}, 0},
        {{{Count::integer(std::nullopt)}}, {"nil", Placeholder}, 1},
        {{{Count::multiple()}}, {"multiple values"}, 0},
        {{{Count::integer(12)}}, {"12 objects"}, 1},
    };
    RelationshipButton button;
    TestWindow window(button);
    int clicks = 0;
    QObject::connect(&button, &Loom::Button::actionTriggered, [&] { ++clicks; });
    for (const auto& [configuration, shown, expectedClicks] : cases) {
        clicks = 0;
        button.setRelationshipConfiguration(configuration);
        QTest::mouseClick(&button, Qt::LeftButton);

        EXPECT_EQ(button.title(), shown.text);
        EXPECT_EQ(button.titleColor(), shown.color());
        EXPECT_EQ(clicks, expectedClicks) << qPrintable(shown.text);
    }
}

TEST(DisplayText, LeavesNothingOfTheCellBefore)
{
    Loom::TextCell cell;
    DisplayText{"Winter Orchard"}.showIn(cell);
    // The second text is a placeholder, so it must also clear the ordinary text that the first one
    // set.
    DisplayText{"nil", Placeholder}.showIn(cell);
    EXPECT_EQ(cell.text, "");
    EXPECT_EQ(cell.placeholder, "nil");
}

} // namespace
