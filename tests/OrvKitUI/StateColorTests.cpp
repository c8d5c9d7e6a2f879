/*
 * Checks the colours that stand for an object's state and the button that shows an ID or a count
 * in them. A snapshot joins a state, or a mark for multiple values, with an error flag, and the
 * button's tint comes from the same mapping as the backgrounds.
 */
#include <OrvKitUI/ObjectIDButton.h>
#include <OrvKitUI/StateColors.h>
#include <support/base/Environment.h>

#include <gmock/gmock.h>

namespace {

using Loom::Colors::controlBackground;
using Loom::Colors::systemBlue;
using Loom::Colors::systemGray;
using Loom::Colors::systemGreen;
using Loom::Colors::systemRed;
using OrvKit::State;
using OrvKit::UnifiedSnapshot;
using OrvKit::UnifiedState;
using OrvKitUI::backgroundColor;
using OrvKitUI::ObjectIDButton;
using OrvKitUI::selectedBackgroundColor;

TEST(StateColors, ErrorsWinOverTheStateAndUnmarkedStatesSelectInGrey)
{
    struct Case {
        UnifiedSnapshot snapshot;
        Loom::Color background;
        QColor selectedHue;
    };
    // The last two rows set the error flag on states that have green or the plain background
    // without it, and both must turn red.
    const Case cases[] = {
        {{UnifiedState(State::Inserted), false}, systemGreen().withAlpha(0.1), systemGreen()},
        {{UnifiedState(State::Updated), false}, systemBlue().withAlpha(0.1), systemBlue()},
        {{UnifiedState(State::Unmodified), false}, controlBackground(), systemGray()},
        {{UnifiedState::multipleValues(), false}, controlBackground(), systemGray()},
        {{UnifiedState(State::Inserted), true}, systemRed().withAlpha(0.1), systemRed()},
        {{UnifiedState::multipleValues(), true}, systemRed().withAlpha(0.1), systemRed()},
    };
    for (const auto& [snapshot, background, hue] : cases) {
        EXPECT_EQ(backgroundColor(snapshot), background);
        const QColor selected = selectedBackgroundColor(snapshot);
        // The selected colour is the hue darkened to 70 percent, so a channel of 0.5 becomes 0.35,
        // and the tolerance allows for rounding.
        EXPECT_NEAR(selected.redF(), 0.7 * hue.redF(), 0.01);
        EXPECT_NEAR(selected.greenF(), 0.7 * hue.greenF(), 0.01);
        EXPECT_NEAR(selected.alphaF(), 0.65, 0.01);
    }
}

TEST(ObjectIDButton, ShowsTheIDOrTheCountInTheColourOfTheState)
{
    ObjectIDButton button;
    const UnifiedSnapshot inserted{UnifiedState(State::Inserted), false};
    // An ampersand, which Qt may read as a shortcut mark, and 204 characters in total.
    const QString id = "A&B/" + QString(200, '7');

    button.setIdConfiguration(ObjectIDButton::SingleIdConfiguration{"Book", true, id, inserted});
    EXPECT_EQ(button.title(), id);
    EXPECT_EQ(button.tintColor(), backgroundColor(State::Inserted));
    // The title keeps the whole ID, but the button must still be able to shrink below its width.
    EXPECT_LT(button.minimumSizeHint().width(), 100);

    button.setIdConfiguration(ObjectIDButton::MultipleIdConfiguration{"Book", 1200, {.hasErrors = true}});
    // The count is written without a separator for thousands.
    EXPECT_EQ(button.title(), "1200 ids");
    EXPECT_EQ(button.tintColor(), systemRed().withAlpha(0.1));

    button.setIdConfiguration(std::nullopt);
    EXPECT_EQ(button.title(), "");
    // Without a configuration there is no tint at all, as opposed to a neutral colour.
    EXPECT_FALSE(button.tintColor());
}

} // namespace
