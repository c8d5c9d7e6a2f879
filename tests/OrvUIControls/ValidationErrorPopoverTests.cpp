/*
 * Checks what the popover for validation errors shows and where it appears. One popover object is
 * shown repeatedly against a small reference widget, and each call replaces the content and
 * placement of the one before.
 */
#include <OrvUIControls/ValidationErrorPopover.h>
#include <Persistence/predicate/NSPredicate.h>
#include <support/base/Environment.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Windows.h>

#include <gmock/gmock.h>

namespace {

using OrvKit::ValidationError;
using Testing::dismissPopup;
using testing::ElementsAre;
using Testing::openPopover;
using Testing::shownTexts;
using Testing::TestWindow;
using Placement = OrvUIControls::ValidationErrorPopover::Placement;

// The reference sits near the middle of the window, which leaves room on either side. It belongs
// to its parent view, so nothing here deletes it. The popover is declared last and is therefore
// destroyed before the widgets it points at.
class ValidationErrorPopover : public testing::Test {
protected:
    ValidationErrorPopover() { reference->setGeometry(300, 300, 20, 20); }

    QWidget view;
    QWidget* reference = new QWidget(&view);
    TestWindow window{view, {600, 600}};
    OrvUIControls::ValidationErrorPopover popover;
};

TEST_F(ValidationErrorPopover, ListsEachErrorWithItsPredicate)
{
    // The markup must come out as typed, not as bold text. The predicate is optional: the second
    // error has none and so gets no predicate section.
    const ValidationError tooLarge{"pages", "Too <b>large</b>.", Persistence::NSPredicate::withFormat("SELF <= 5000")};
    const ValidationError missing{"title", "A title is required.", nullptr};

    popover.show(OrvKit::ValidationErrors({tooLarge, missing}), Placement::Bottom, reference);
    EXPECT_THAT(shownTexts(openPopover()),
                ElementsAre("Validation Error",
                            "Too <b>large</b>.\n\nValidation Predicate:\n\nSELF <= 5000\nA title is required."));

    popover.show(missing, Placement::Bottom, reference);
    EXPECT_THAT(shownTexts(openPopover()), ElementsAre("Validation Error", "A title is required."));

    // An empty list still opens the popover, with its title alone.
    popover.show(OrvKit::ValidationErrors::empty(), Placement::Bottom, reference);
    EXPECT_THAT(shownTexts(openPopover()), ElementsAre("Validation Error"));
    dismissPopup();
    EXPECT_FALSE(openPopover());
}

TEST_F(ValidationErrorPopover, TakesItsSideAndGrowsInHeightOnly)
{
    // Comparing with the middle of the reference, not its edge, tolerates a slight overlap.
    const int middle = reference->mapToGlobal(reference->rect().center()).y();

    popover.show(ValidationError{"title", "Short.", nullptr}, Placement::Top, reference);
    const auto small = openPopover()->geometry();
    EXPECT_LT(small.bottom(), middle);

    // Twenty repeats make 260 characters, which must wrap: the popover gets taller while its width
    // stays below 380.
    popover.show(ValidationError{"title", QString("Rather long. ").repeated(20), nullptr}, Placement::Bottom,
                 reference);
    const auto large = openPopover()->geometry();
    EXPECT_GT(large.top(), middle);
    EXPECT_GT(large.height(), small.height() + 30);
    EXPECT_LT(large.width(), 380);
}

} // namespace
