/*
 * Follows one text field through its edits: how an edit begins, which ways of leaving commit it,
 * and what the editingEnded signal then carries. The field sits in a form with a line edit and a
 * button, so focus can really move away, and each reported value is collected in a list. A
 * formatter that shows less than it stores reveals whether the field confuses the shown text with
 * the value.
 */
#include <Loom/Button.h>
#include <Loom/Layout.h>
#include <Loom/TextField.h>
#include <support/base/Environment.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <gmock/gmock.h>

using Loom::Button;
using Loom::Column;
using Loom::commitEditing;
using Loom::TextField;
using Testing::activate;
using Testing::click;
using testing::ElementsAre;
using Testing::enterText;
using testing::IsEmpty;
using Testing::press;
using Testing::TestWindow;
using Testing::type;

namespace {

// Shows two decimals but offers the full number for editing, so 3.14159 appears as "3.14" and is
// edited as "3.14159". Text that is not a number gives nullopt, which the field treats as
// unreadable.
class RoundingFormatter : public Keel::Formatter {
    std::optional<QString> string(const QVariant& value) const override
    {
        return QString::number(value.toDouble(), 'f', 2);
    }
    std::optional<QString> editingString(const QVariant& value) const override { return value.toString(); }
    std::optional<QVariant> objectValue(const QString& text) const override
    {
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        return isNumber ? std::optional<QVariant>(number) : std::nullopt;
    }
};

class TextFieldTest : public testing::Test {
protected:
    TextFieldTest()
    {
        // With this set, receiving the focus is not enough to start an edit.
        field->setRequireBeginEditing(true);
        QObject::connect(field, &TextField::editingEnded, [this](const QVariant& value) { reported.push_back(value); });
    }

    void showPi()
    {
        field->setFormatter(std::make_shared<RoundingFormatter>());
        field->setObjectValue(3.14159);
    }

    std::vector<QVariant> reported;
    // These three are handed to the form below, which must therefore be declared after them.
    TextField* field = new TextField;
    QLineEdit* other = new QLineEdit;
    Button* button = new Button("Act");
    std::unique_ptr<QWidget> form{Column{field, other, button}.makeView()};
    TestWindow window{*form};
};

} // namespace

TEST_F(TextFieldTest, EditingBeginsOnlyWhenAskedFor)
{
    field->cancelEditing();
    other->setFocus();
    field->setStringValue("kept");
    // Moves the focus back to the field by keyboard. No edit starts, so the typed "x" is ignored.
    press(Qt::Key_Backtab);
    type("x");
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->text(), "kept");

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
        EXPECT_FALSE(field->isEditing());
        press(key);
        EXPECT_TRUE(field->isEditing());
        press(Qt::Key_Escape);
    }
    field->setEditable(false);
    enterText(field, "x");
    EXPECT_EQ(field->text(), "kept");
    EXPECT_THAT(reported, IsEmpty());
}

TEST_F(TextFieldTest, EachWayOutCommitsAChangedTextAndNoOther)
{
    const std::function<void()> waysOut[] = {
        [] { press(Qt::Key_Return); },
        [] { press(Qt::Key_Tab); },
        [this] { click(other); },
        [this] { click(button); },
        [this] { commitEditing(window.window()); },
        [this] { window.close(); },
    };
    for (const auto& leave : waysOut) {
        // The reference points into the array, so the difference is the index of the way out that
        // failed.
        SCOPED_TRACE(&leave - waysOut);
        reported.clear();
        // Each round ends with 3.141592, so the value is set anew.
        showPi();
        // An earlier way out may have closed the window or left it inactive.
        activate(window.window());
        click(field);
        EXPECT_EQ(field->text(), "3.14159");
        leave();
        // Leaving untouched text must restore the short form without storing it. If 3.14 had been
        // stored, the "2" typed below would give 3.142 instead of 3.141592.
        EXPECT_EQ(field->text(), "3.14");
        EXPECT_THAT(reported, IsEmpty());

        activate(window.window());
        click(field);
        type("2");
        leave();
        EXPECT_FALSE(field->isEditing());
        EXPECT_THAT(reported, ElementsAre(3.141592));
    }
}

TEST_F(TextFieldTest, EscapeDropsTheTextAndClearingGivesNil)
{
    field->setStringValue("before");
    click(field);
    type("x");
    press(Qt::Key_Escape);
    EXPECT_EQ(field->text(), "before");

    // Cleared text is reported as an invalid QVariant, not as an empty string. It is the only
    // report, so the Escape above made none.
    enterText(field, "");
    EXPECT_THAT(reported, ElementsAre(QVariant()));
}

TEST_F(TextFieldTest, UnreadableTextIsMarkedAndNeverReported)
{
    showPi();
    enterText(field, "three");
    // Tab may not leave while the text cannot be read, and commitEditing returns false for the
    // same reason.
    press(Qt::Key_Tab);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(field->isMarkedUnreadable());
    EXPECT_FALSE(commitEditing(window.window()));

    // A click elsewhere does get out. The text is then dropped and the last good value shown
    // again.
    click(other);
    EXPECT_FALSE(field->isMarkedUnreadable());
    EXPECT_EQ(field->text(), "3.14");
    EXPECT_THAT(reported, IsEmpty());
}

TEST_F(TextFieldTest, AnEditChangesOnlyWhatWasTyped)
{
    // The first text holds characters that a line edit may alter for display, such as line breaks
    // and a null character. The second is 1,050,000 characters long, far above QLineEdit's default
    // limit of 32767. Both must come back whole with only "!" added.
    for (const QString& text :
         {QString("a\r\nb\nc\r\td\u2028e\u00a0") + QChar(0), QString("line\r\n").repeated(175'000)}) {
        field->setStringValue(text);
        field->beginEditing();
        press(Qt::Key_End);
        type("!");
        press(Qt::Key_Return);
        // Stops here on an empty list, since back() would be undefined.
        ASSERT_FALSE(reported.empty());
        EXPECT_TRUE(reported.back().toString() == text + "!");
    }
}

TEST_F(TextFieldTest, TypedTextOutlastsANewValueAndAVisitToAnotherWindow)
{
    field->setStringValue("a");
    click(field);
    // Nothing has been typed yet, so the new value replaces the text being edited. After "c" is
    // typed, "d" no longer does, and "bc" is reported.
    field->setStringValue("b");
    type("c");
    field->setStringValue("d");
    QWidget otherWindow;
    // Switching windows leaves the edit open, unlike a move of the focus within the form.
    activate(&otherWindow);
    EXPECT_THAT(reported, IsEmpty());

    activate(window.window());
    press(Qt::Key_Return);
    EXPECT_THAT(reported, ElementsAre("bc"));
}

TEST_F(TextFieldTest, CanReportEveryEndOfEditing)
{
    // The text stays unchanged here, which the default setting would not report.
    field->setReporting(TextField::Reporting::Always);
    field->setStringValue("title");
    click(field);
    click(other);
    EXPECT_THAT(reported, ElementsAre("title"));
}
