/*
 * Checks the property editor for one or several selected objects: what each control shows, when
 * typed text is committed, and that merely moving through the fields changes nothing. Tests set up
 * rows with edit, act with simulated clicks and keys, and then read the objects or the context.
 * The Editor fixture configures the rows anew after a change of the context, so several tests type
 * while rows are refreshed under them. Typed text belongs to the object and attribute where it was
 * begun, whatever the rows show next.
 */
#include "Editor.h"

#include <Loom/TextField.h>

#include <QApplication>

using Persistence::NSPropertyDescription;
using Persistence::ObjectSet;
using Persistence::Value;
using Testing::click;
using Testing::dismissPopup;
using testing::Each;
using Testing::Editor;
using testing::ElementsAre;
using Testing::enterText;
using testing::IsEmpty;
using Testing::openPopover;
using Testing::press;
using Testing::shownTexts;
using Testing::textOf;
using Testing::turnEventLoop;
using Testing::type;
using Testing::valuesOf;

using Editing = Editor;

TEST_F(Editing, ObjectsThatDisagreeAreLeftAloneByTabAndAllTakeOneTypedValue)
{
    // The three books differ in each of these nine properties, so even the relationship shows the
    // placeholder.
    const QStringList names{"title",      "pages", "price", "isAvailable", "published",
                            "identifier", "link",  "cover", "author"};
    edit({salt, winter, tides}, names);
    for (const auto& name : names)
        EXPECT_EQ(textOf(control(name)).toLower(), "multiple values") << name.toStdString();

    click(control("title"));
    // That is 27 Tabs for nine rows, so focus leaves fields that hold only the placeholder. None
    // of them may write it to the books.
    for (int step = 0; step < 3 * names.size(); ++step)
        press(Qt::Key_Tab);
    EXPECT_FALSE(store.context()->hasChanges());
    EXPECT_EQ(textOf(control("title")), "Multiple Values");

    // winter has 548 pages from the start, so only the other two may be marked as updated.
    enterText(control("pages"), "548");
    EXPECT_THAT(valuesOf({salt, winter, tides}, "pages"), Each(Value(548)));
    EXPECT_THAT(store.context()->updatedObjects(), testing::UnorderedElementsAre(salt, tides))
        << "one had the value already";
    EXPECT_EQ(textOf(control("pages")), "548");

    // Confirming an emptied field writes nil to all three books. They agree again, so the
    // placeholder for differing values must not come back.
    click(control("pages"));
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    press(Qt::Key_Return);
    EXPECT_THAT(valuesOf({salt, winter, tides}, "pages"), Each(Value()));
    EXPECT_NE(textOf(control("pages")), "Multiple Values");
}

TEST_F(Editing, TabbingThroughOneObjectRoundsNothing)
{
    // If leaving a field wrote its formatted text back, the digits that the format leaves out
    // would be lost.
    salt->setValue(0.123456789, "weight");
    salt->setValue(Keel::Date{1000.25}, "published");
    // Saving clears the pending changes, so any found below must come from tabbing.
    store.save();
    edit({salt}, {"weight", "published", "title"});

    click(control("weight"));
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_FALSE(store.context()->hasChanges());
}

TEST_F(Editing, TabGoesFromFieldToFieldWhileTheChangesComeBack)
{
    // cover lies between title and pages but takes no typed text, and Tab has to skip it.
    edit({salt}, {"title", "cover", "pages", "copies"});
    const auto rowsBefore = rows();

    click(control("title"));
    press(Qt::Key_A, Qt::ControlModifier);
    type("Brine");
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control("pages"));
    // Typing after a Tab replaces the old text: 312 becomes 0, not 3120. In the same way copies
    // becomes 9.
    type("0");
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control("copies"));
    type("9");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), control("pages"));

    EXPECT_EQ(salt->changedValues(), (Value::Dictionary{{"title", "Brine"}, {"pages", 0}, {"copies", 9}}));
    // The row widgets must outlast the configurations that the three commits set off, or the focus
    // would be lost on the way.
    EXPECT_EQ(rows(), rowsBefore);
}

TEST_F(Editing, TypedTextOutlastsNewValuesAndNeverReachesTheNextSelection)
{
    edit({salt}, {"title", "pages"});
    click(control("title"));
    press(Qt::Key_A, Qt::ControlModifier);
    type("Half");

    // New values arrive while title is being edited. The untouched pages row follows at once, but
    // the title field keeps Half, so typing on makes it Half typed.
    salt->setValue("Changed elsewhere", "title");
    salt->setValue(7, "pages");
    turnEventLoop();
    EXPECT_EQ(textOf(control("pages")), "7");
    type(" typed");

    // The new selection commits the pending text to salt before the row turns to winter. The
    // Return afterwards finds nothing left to commit.
    edit({winter}, {"title", "pages"});
    EXPECT_EQ(textOf(control("title")), "Winter Orchard");
    press(Qt::Key_Return);
    EXPECT_THAT(valuesOf({salt, winter}, "title"), ElementsAre("Half typed", "Winter Orchard"));
}

TEST_F(Editing, TypedTextGoesToItsOwnAttributeWhenTheRowsChange)
{
    // The rows change in three ways: title moves down behind another text attribute, behind a
    // binary one, or stays in place while the second row goes.
    const std::vector<QStringList> followers{{"isbn", "title"}, {"cover", "title"}, {"title"}};
    for (const auto& names : followers) {
        // Each round types another text, such as isbn+title, so a value left from the round before
        // can't pass.
        const QString typed = names.join('+');
        edit({salt}, {"title", "isbn"});
        click(control("title"));
        press(Qt::Key_A, Qt::ControlModifier);
        type(typed);
        // No Return is pressed, so this call has to commit the text. In the first round the top
        // row turns from title to isbn, and isbn must not receive it.
        edit({salt}, names);
        EXPECT_EQ(salt->changedValues(), (Value::Dictionary{{"title", typed}}));
    }
}

TEST_F(Editing, UnreadableTextIsDroppedWithItsSelection)
{
    edit({salt}, {"pages"});
    click(control("pages"));
    // This can't be read as a number, so there is nothing to commit when the selection changes.
    type("many");
    edit({winter}, {"pages"});
    EXPECT_EQ(textOf(control("pages")), "548");
    EXPECT_FALSE(store.context()->hasChanges());
}

TEST_F(Editing, AnInvalidValueShowsItsMarkAndItsPopover)
{
    // Reads the colour near the top right corner of the row, where its background shows.
    const auto background = [this](const QString& name) {
        return row(name)->grab().toImage().pixelColor(row(name)->width() - 3, 3);
    };
    edit({salt}, {"pages", "copies", "title"});
    // Taken before the error, since the mark must neither move nor resize the field when it
    // appears.
    const QRect fieldBefore = control("pages")->geometry();
    EXPECT_EQ(errorMark("pages"), nullptr);

    enterText(control("copies"), "5");
    enterText(control("pages"), "9999");
    EXPECT_EQ(errorMark("copies"), nullptr);
    EXPECT_EQ(control("pages")->geometry(), fieldBefore);
    // pages is changed as well as invalid, so the reddish error colour has to win over the bluish
    // one of a changed row.
    EXPECT_GT(background("pages").red(), background("pages").blue());
    EXPECT_GT(background("copies").blue(), background("copies").red());
    EXPECT_NE(background("title"), background("copies"));

    click(errorMark("pages"));
    ASSERT_NE(openPopover(), nullptr);
    EXPECT_THAT(shownTexts(openPopover()).join('\n').toStdString(), testing::HasSubstr("must be at most 5000"));
    dismissPopup();

    // 99 is within the limit of 5000, so the mark has to go again.
    enterText(control("pages"), "99");
    EXPECT_EQ(errorMark("pages"), nullptr);
}

TEST_F(Editing, ADerivedAttributeCannotBeEdited)
{
    edit({store.person("Mara Ellison")}, {"bookCount"});
    EXPECT_EQ(textOf(control("bookCount")), "3");
    // The value is shown, but both ways to change it, typing and utilities, are closed.
    EXPECT_FALSE(static_cast<Loom::TextField*>(control("bookCount"))->isEditable());
    EXPECT_FALSE(utilsButton("bookCount")->isEnabled());
}

TEST_F(Editing, NoSelectionShowsNothing)
{
    edit({salt}, {"title"});
    // An entity and a property with no objects count as no selection, just like nullopt below.
    controller.setConfiguration({{{}, store.entity("Book"), {store.property("Book.title")}}});
    EXPECT_THAT(shownTexts(controller.view()), IsEmpty());

    edit({salt}, {"title"});
    EXPECT_THAT(shownTexts(controller.view()), testing::IsSupersetOf({"Book", "p1", "title:", "The Salt Road"}));
    controller.setConfiguration(std::nullopt);
    EXPECT_THAT(shownTexts(controller.view()), IsEmpty());
}

TEST_F(Editing, AReusedRowGetsTheControlOfItsNewProperty)
{
    const std::vector<std::pair<QString, QString>> steps{
        {"pages", "312"},           {"price", "18.5"},      {"layout", "11 bytes"},
        {"genres", "2 objects"},    {"author", "1 object"}, {"bySameAuthor", "2 objects"},
        {"title", "The Salt Road"},
    };
    edit({salt}, {"title"});
    const auto rowsBefore = rows();
    // The same row widget goes through seven kinds of content. A control left over from the step
    // before would show up as an extra text.
    for (const auto& [name, text] : steps) {
        edit({salt}, {name});
        EXPECT_THAT(shownTexts(row(name)), ElementsAre(name + ':', text));
    }
    EXPECT_EQ(rows(), rowsBefore);
}

TEST_F(Editing, AClickOnACountIsReportedAndMayTakeTheRowsAway)
{
    std::vector<QString> clicked;
    const auto turnToAnotherEntity = [&](const NSPropertyDescription* property) {
        clicked.push_back(property->name());
        // This takes the rows away, among them the control whose click is still being handled, and
        // the control has to survive that.
        controller.setConfiguration(std::nullopt);
    };
    QObject::connect(&controller, &OrvUIObject::ObjectGroupController::relationshipChosen, turnToAnotherEntity);
    QObject::connect(&controller, &OrvUIObject::ObjectGroupController::fetchedPropertyChosen, turnToAnotherEntity);

    for (const QString name : {"genres", "bySameAuthor", "author"}) {
        // The handler has emptied the view, so each round needs its rows again.
        edit({salt}, {"author", "genres", "bySameAuthor"});
        click(control(name));
    }
    EXPECT_THAT(clicked, ElementsAre("genres", "bySameAuthor", "author"));
}
