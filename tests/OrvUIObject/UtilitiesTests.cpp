/*
 * Checks the utilities button of the property rows: how the keyboard reaches it, where it is
 * enabled, when hovering reveals it, and which objects its menu acts on. The tests build on Editor
 * for the rows and send hover events to them directly. An open menu keeps its row hovered, and it
 * stays tied to the objects it was opened for even if the rows change.
 */
#include "Editor.h"

#include <OrvUIObject/FadingButton.h>

#include <QApplication>
#include <QEnterEvent>
#include <QWheelEvent>

using Persistence::Value;
using Testing::chooseMenuItem;
using Testing::click;
using Testing::dismissPopup;
using Testing::Editor;
using Testing::eventually;
using Testing::find;
using Testing::openMenu;
using Testing::press;
using Testing::valuesOf;

namespace {

// Adds hovering to Editor. Events go straight to a row, looked up by name on each call, so the
// helpers also work after the rows have been configured anew.
class Utilities : public Editor {
protected:
    void enter(const QString& name)
    {
        QEnterEvent event({5, 5}, {5, 5}, {5, 5});
        QApplication::sendEvent(row(name), &event);
    }

    void leave(const QString& name)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(row(name), &event);
    }

    bool isButtonRevealed(const QString& name) { return find<OrvUIObject::FadingButton>(row(name))->isRevealed(); }
};

} // namespace

TEST_F(Utilities, AreReachedWithTheKeyboardAndActOnTheWholeSelection)
{
    edit({salt, winter}, {"pages", "copies"});
    click(control("pages"));
    // Escape leaves the text field, so the next Tab goes to the button in the same row. From a
    // field being edited, Tab would go on to the next field.
    press(Qt::Key_Escape);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), utilsButton("pages"));

    press(Qt::Key_Space);
    chooseMenuItem("Set to nil");
    EXPECT_THAT(valuesOf({salt, winter}, "pages"), testing::Each(Value()));
}

TEST_F(Utilities, TheButtonIsEnabledExactlyWhereThereAreSome)
{
    const QStringList names{"title", "author", "bySameAuthor"};
    const auto enabled = [&] {
        QStringList result;
        for (const auto& name : names) {
            if (utilsButton(name)->isEnabled())
                result.append(name);
        }
        return result;
    };

    edit({salt, winter}, names);
    // With two books only the attribute has utilities. With one book the to-one relationship has
    // them too, and the fetched property has none either way.
    EXPECT_EQ(enabled(), QStringList{"title"});
    edit({salt}, names);
    EXPECT_EQ(enabled(), (QStringList{"title", "author"}));

    // The presenter goes while the rows still stand. A click must then open no menu, and the next
    // configuration disables all three buttons.
    presenter.reset();
    click(utilsButton("title"));
    EXPECT_EQ(openMenu(), nullptr);
    edit({salt}, names);
    EXPECT_EQ(enabled(), QStringList());
}

TEST_F(Utilities, TheirRowStaysHoveredWhileTheyShowAndMayGoBeforeThem)
{
    edit({salt}, {"title", "pages"});
    EXPECT_FALSE(isButtonRevealed("title"));
    enter("title");
    EXPECT_TRUE(isButtonRevealed("title"));
    leave("title");
    EXPECT_FALSE(isButtonRevealed("title"));

    enter("title");
    click(utilsButton("title"));
    // The pointer leaves the row while the menu is open, which must not end the hovering. Once the
    // menu is closed, the next leave does.
    leave("title");
    EXPECT_TRUE(row("title")->isHovered());
    dismissPopup();
    leave("title");
    EXPECT_FALSE(row("title")->isHovered());

    click(utilsButton("title"));
    // The menu was opened for salt and is still open when its row turns to winter. The choice must
    // clear the title of salt and leave winter alone.
    edit({winter}, {"title"});
    chooseMenuItem("Set to nil");
    EXPECT_THAT(valuesOf({salt, winter}, "title"), testing::ElementsAre(Value(), "Winter Orchard"));
}

TEST_F(Utilities, NoRowIsHoveredWhileTheUserScrolls)
{
    edit({salt}, {"title", "isbn", "pages", "copies", "words", "price", "rating", "weight", "link", "cover", "author"});
    enter("title");

    auto* viewport = find<QAbstractScrollArea>(controller.view())->viewport();
    QWheelEvent wheel({50, 50}, viewport->mapToGlobal(QPoint(50, 50)), {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    // Scrolling ends the hovering of title and turns detection off, so entering isbn has no effect
    // at first.
    QApplication::sendEvent(viewport, &wheel);
    enter("isbn");
    EXPECT_FALSE(row("title")->isHovered() || row("isbn")->isHovered());

    // Detection comes back by itself after a while, so the test waits for it before it enters the
    // row again.
    ASSERT_TRUE(eventually([&] { return row("isbn")->isHoverDetectionEnabled(); }));
    enter("isbn");
    EXPECT_TRUE(row("isbn")->isHovered());
}
