/*
 * Drives the page of a to-one relationship with simulated clicks and keys and judges it mostly by
 * the objects behind it: edits reach the related object, a missing object can be created or
 * selected, and typed text goes to the object where typing began. Most tests open the page through
 * the shared navigator; the last one builds a ToOneVC directly. After a change made behind the
 * page, the event loop has to turn before the view is read.
 */
#include "Navigator.h"

#include <OrvUIControls/UtilsPresenter.h>
#include <OrvUIControls/UtilsProvider.h>
#include <OrvUIGraph/ToOneVC.h>

using OrvUIGraph::GraphState;
using OrvUIGraph::ObjectGraphRequest;
using OrvUIGraph::ToOneVC;
using Persistence::Value;
using Testing::chooseMenuItem;
using Testing::click;
using Testing::clickButton;
using Testing::clickCell;
using testing::Contains;
using testing::ElementsAre;
using Testing::enterText;
using Testing::find;
using Testing::findByAccessibleName;
using Testing::findByText;
using testing::IsEmpty;
using Testing::Navigator;
using Testing::press;
using Testing::relatedObject;
using Testing::shownTexts;
using Testing::TestWindow;
using Testing::textOf;
using Testing::turnEventLoop;
using Testing::type;
using Testing::valuesOf;
using Testing::whenModal;

using ToOnePage = Navigator;

TEST_F(ToOnePage, EditsTheRelatedObjectAndOffersItsUtilities)
{
    OrvUIControls::UtilsPresenter presenter(std::make_shared<OrvUIControls::UtilsProvider>());
    navigator->utilsPresenter = &presenter;
    open({following(salt, "author")});

    enterText(control("name"), "M. Ellison");
    // The search starts two parents above the email control, so that it finds the button of this
    // row and not the one beside name.
    click(findByAccessibleName(control("email")->parentWidget()->parentWidget(), "Utilities"));
    chooseMenuItem("Set to nil");
    EXPECT_EQ(mara->changedValues(), (Value::Dictionary{{"name", "M. Ellison"}, {"email", {}}}));
    EXPECT_EQ(textOf(control("email")), "nil");
}

TEST_F(ToOnePage, TypedTextGoesToTheObjectItWasBegunOn)
{
    const auto noor = store.person("Noor Haddad");
    open({following(salt, "author")});

    // The text is typed but not confirmed with Return when salt gets another author. It still has
    // to land on mara, while the page moves on to noor.
    click(control("name"));
    press(Qt::Key_End);
    type(" I");
    salt->setValue(noor, "author");
    turnEventLoop();
    EXPECT_EQ(textOf(control("name")), "Noor Haddad");

    click(control("name"));
    press(Qt::Key_End);
    type(" II");
    // Unassigning takes noor off the page with text pending, which must go to noor all the same.
    navigator->onToOneUnassignObject();
    turnEventLoop();
    EXPECT_THAT(valuesOf({mara, noor}, "name"), ElementsAre("Mara Ellison I", "Noor Haddad II"));

    open({following(store.book("Winter Orchard"), "author")});
    click(control("name"));
    press(Qt::Key_End);
    type("II");
    navigator->back();
    EXPECT_EQ(mara->value("name"), "Mara Ellison III");
}

TEST_F(ToOnePage, ThePlaceholderCreatesOrSelectsAnObject)
{
    open({following(notes, "author")});
    findByText<QAbstractButton>(view(), "Create Object")->click();
    EXPECT_NE(control("name"), nullptr) << "without waiting for the context";
    const auto created = relatedObject(notes, "author");
    EXPECT_TRUE(created->isInserted());
    // The last reported state must carry the new object as well, not just the relationship.
    EXPECT_EQ(states.back().getIf<GraphState::ToOne>()->relatedObject, created);

    navigator->deleteObjects();
    turnEventLoop();
    EXPECT_TRUE(created->isDeleted());
    EXPECT_THAT(shownTexts(view()), Contains("Create Object"));

    open({following(notes, "publisher")});
    // The handler has to be in place before the click, because the click runs the modal selector
    // and returns only once that is closed.
    whenModal([](QWidget* selector) {
        clickCell(find<Loom::TableView>(selector), 0);
        clickButton(selector, "OK");
    });
    clickButton(view(), "Select…");
    const auto publisher = relatedObject(notes, "publisher");
    ASSERT_NE(publisher, nullptr);
    EXPECT_THAT(shownTexts(view()), Contains(*publisher->value("name").getIf<QString>()));
}

TEST_F(ToOnePage, MayVanishWhileItsSelectorRuns)
{
    open({following(notes, "author")});
    whenModal([this](QWidget* selector) {
        // The page goes away while its selector is still open. The choice made afterwards must
        // still be assigned to notes.
        navigator.reset();
        turnEventLoop();
        clickCell(find<Loom::TableView>(selector), 0);
        clickButton(selector, "OK");
    });
    clickButton(view(), "Select…");
    EXPECT_NE(relatedObject(notes, "author"), nullptr);
}

TEST_F(ToOnePage, FollowsItsRequestAndShowsNothingWithoutOne)
{
    ToOneVC page;
    int timesShownNothing = 0;
    QObject::connect(&page, &ToOneVC::willShowNothing, [&] { ++timesShownNothing; });
    const TestWindow pageWindow(page);

    for (const QString name : {"author", "publisher"}) {
        page.setRequest(ObjectGraphRequest::toOne(store.context(), notes, store.relationship("Book." + name)));
        // value(0) gives an empty string when nothing is shown, so the check fails instead of
        // reading past the end.
        EXPECT_TRUE(shownTexts(page.view()).value(0).startsWith("No " + name));
    }
    page.setRequest(nullptr);
    EXPECT_THAT(shownTexts(page.view()), IsEmpty());
    EXPECT_EQ(timesShownNothing, 2);
}
