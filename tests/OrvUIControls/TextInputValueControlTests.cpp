/*
 * Checks how one text field shows, reads, refuses and clears values of the different attribute
 * types. The fixture records what the field reports when editing ends, and show() resets the field
 * between cases, so that a check sees the reports of a single edit. Displayed text is compared
 * with the text that the configuration gives for a cell, and typed text with the value and type
 * that are reported. The remaining tests cover what must survive an edit unchanged and what reuse
 * has to reset.
 */
#include <Keel/Date.h>
#include <Loom/DateTimePickerController.h>
#include <OrvUIControls/TextInputValueControl.h>
#include <support/base/Environment.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <QDateTimeEdit>

#include <gmock/gmock.h>

namespace {

using OrvUIControls::DisplayText;
using Testing::click;
using testing::ElementsAre;
using Testing::enterText;
using Testing::findByAccessibleName;
using testing::HasSubstr;
using testing::IsEmpty;
using Testing::press;
using Testing::TestWindow;
using Testing::textOf;
using Testing::type;
using Configuration = OrvUIControls::TextInputValueControl::Configuration;
using enum OrvKit::AttributeType;

const QUuid someUuid("0a1b2c3d-0000-4000-8000-00000000abcd");
// Midnight in local time, because that is how a typed date without a time is read.
const QVariant someDate = QVariant::fromValue(Keel::Date::fromDateTime(QDate(2024, 3, 9).startOfDay()));

Configuration configurationFor(OrvKit::AttributeType type,
                               Configuration::Editing editing = Configuration::Editing::Allowed)
{
    // With at most 2 fraction digits 3.14159 shows as 3.14, and with these styles a date shows
    // without its time.
    return Configuration::forType(type, 2, Keel::DateStyle::Medium, Keel::DateStyle::None, editing);
}

class TextInputValueControl : public testing::Test {
protected:
    TextInputValueControl()
    {
        QObject::connect(&control, &Loom::TextField::editingEnded,
                         [this](const QVariant& value) { reported.push_back(value); });
    }

    void show(OrvKit::AttributeType type, const QVariant& value)
    {
        // A refused text leaves the field in editing, so the edit is ended before the new value
        // goes in.
        control.cancelEditing();
        control.setObjectValue(value);
        control.setConfiguration(configurationFor(type));
        // Comes last, so that nothing reported during the reset counts for the case.
        reported.clear();
    }

    OrvUIControls::TextInputValueControl control;
    TestWindow window{control};
    std::vector<QVariant> reported;
};

TEST_F(TextInputValueControl, ShowsWhatACellShows)
{
    using enum DisplayText::Role;
    // A null string is still a string and shows as "empty", while an invalid variant is nil. A
    // value that does not fit its type, such as the text "no URL" for a URL, also shows as nil.
    const std::tuple<OrvKit::AttributeType, QVariant, DisplayText> cases[] = {
        {Integer, qint64(-1234567), {"-1,234,567"}},
        {Integer, {}, {"nil", Placeholder}},
        {Double, 3.14159, {"3.14"}},
        {String, "<b>x</b> a&b", {"<b>x</b> a&b"}},
        {String, QString(), {"empty", Placeholder}},
        {String, {}, {"nil", Placeholder}},
        {Boolean, false, {"false"}},
        {Date, someDate, {"Mar 9, 2024"}},
        {Uuid, someUuid, {"0A1B2C3D-0000-4000-8000-00000000ABCD"}},
        {Uuid, QUuid(), {"00000000-0000-0000-0000-000000000000"}},
        {Uri, QUrl("https://example.com/a%20b"), {"https://example.com/a%20b"}},
        {Uri, "no URL", {"nil", Placeholder}},
    };
    for (const auto& [type, value, shown] : cases) {
        show(type, value);
        EXPECT_EQ(textOf(&control), shown.text);
        EXPECT_EQ(configurationFor(type).displayText(value), shown) << qPrintable(shown.text);
    }
}

TEST_F(TextInputValueControl, ReportsWhatItReadsAndNothingElse)
{
    // No value in the third place means that the text is refused. The first number is the largest
    // 64-bit integer, which would be rounded on a detour through double. A two-digit year and a
    // UUID with two digits too many are refused rather than guessed at or cut.
    const std::tuple<OrvKit::AttributeType, QString, std::optional<QVariant>> cases[] = {
        {Integer, "9223372036854775807", std::numeric_limits<qint64>::max()},
        {Integer, "1.5", std::nullopt},
        {Double, "2.71828", 2.71828},
        {Double, "3", 3.0},
        {Double, "pi", std::nullopt},
        {String, " padded ", " padded "},
        {Boolean, "YES", true},
        {Boolean, "maybe", std::nullopt},
        {Date, "Mar 9, 2024", someDate},
        {Date, "2024-03-09 00:00:00", someDate},
        {Date, "24-03-09 00:00:00", std::nullopt},
        {Date, "soon", std::nullopt},
        {Uuid, "0a1b2c3d-0000-4000-8000-00000000ABCD", someUuid},
        {Uuid, "00000000-0000-0000-0000-000000000000", QUuid()},
        {Uuid, "0a1b2c3d-0000-4000-8000-00000000abcdef", std::nullopt},
        {Uuid, "0a1b2c3d", std::nullopt},
        {Uri, "mailto:a@example.com", QUrl("mailto:a@example.com")},
        {Uri, "two words", std::nullopt},
    };
    for (const auto& [type, text, value] : cases) {
        SCOPED_TRACE(qPrintable(text));
        // Starts from nil, so that any value that is read counts as a change.
        show(type, {});
        enterText(&control, text);
        EXPECT_EQ(control.isMarkedUnreadable(), !value);
        // Has to stop the test on a mismatch, as front() below needs an entry.
        ASSERT_EQ(reported.size(), value ? 1 : 0);
        if (value) {
            EXPECT_EQ(reported.front(), *value);
            // Variants of different number types can compare equal, so the type is checked as
            // well: "3" typed for a Double must arrive as a double, not an integer.
            EXPECT_EQ(reported.front().metaType(), value->metaType());
        }
    }
}

TEST_F(TextInputValueControl, TakesADateAsThePickerShowsIt)
{
    Loom::DateTimePickerController picker;
    const auto picked = Keel::Date::fromDateTime(QDateTime(QDate(2024, 3, 12), QTime(3, 30)));
    picker.setDate(picked);
    // Taken from the picker's own field instead of being spelled out, so the test follows the
    // picker if its format changes.
    const QString shown = findByAccessibleName<QDateTimeEdit>(picker.view(), "Date and Time")->text();

    show(Date, {});
    enterText(&control, shown);
    EXPECT_THAT(reported, ElementsAre(QVariant::fromValue(picked))) << qPrintable(shown);
}

TEST_F(TextInputValueControl, ATextThatIsRefusedSaysWhatIsExpectedUntilItIsMended)
{
    // The third text has to occur in the hint. For UUID and URL just its beginning is given.
    const std::tuple<OrvKit::AttributeType, QString, QString> cases[] = {
        {Date, "tomorrow", "Type a date such as “Mar 12, 2024, 3:30:00 PM” or “2024-03-12 15:30:00”."},
        {Integer, "1.5", "Type a whole number, such as “1234”."},
        {Double, "pi", "Type a number, such as “1234.5”."},
        {Boolean, "maybe", "Type true or false."},
        {Uuid, "0a1b", "Type a UUID"},
        {Uri, "two words", "Type a URL"},
    };
    // The hint for a refused text takes the place of this tool tip, which has to come back
    // afterwards.
    control.setToolTip("Own");
    for (const auto& [type, text, expectation] : cases) {
        SCOPED_TRACE(qPrintable(text));
        show(type, {});
        enterText(&control, text);
        EXPECT_THAT(control.toolTip().toStdString(), HasSubstr(expectation.toStdString()));
        EXPECT_THAT(control.accessibleDescription().toStdString(), HasSubstr(expectation.toStdString()));
    }
    // Drops the last refused text, "two words", and with it the hint.
    press(Qt::Key_Escape);
    EXPECT_EQ(control.toolTip(), "Own");
    EXPECT_TRUE(control.accessibleDescription().isEmpty());
}

TEST_F(TextInputValueControl, ClearingGivesNilForEveryKindButUuid)
{
    const std::pair<OrvKit::AttributeType, QVariant> cases[] = {
        {Integer, qint64(7)}, {Double, 0.5},    {String, "a"},
        {Boolean, true},      {Date, someDate}, {Uri, QUrl("https://example.com")},
        {Uuid, someUuid},
    };
    for (const auto& [type, value] : cases) {
        SCOPED_TRACE(int(type));
        show(type, value);
        enterText(&control, "");
        // An emptied UUID field is refused, so nothing is reported. For the other types, String
        // included, an emptied field means nil and not an empty value.
        if (type == Uuid) {
            EXPECT_THAT(reported, IsEmpty());
        } else {
            EXPECT_THAT(reported, ElementsAre(QVariant()));
            EXPECT_EQ(textOf(&control), "nil");
        }
    }
}

TEST_F(TextInputValueControl, EnteringAndLeavingWritesNothingBack)
{
    // Values that their shown text cannot give back: the date has fractions of a second, 3.14159
    // shows as 3.14, and an empty string and nil both leave nothing to edit. Reading the text
    // again on Return would change them.
    const std::pair<OrvKit::AttributeType, QVariant> cases[] = {
        {Date, QVariant::fromValue(Keel::Date{700000000.123456})}, {String, ""}, {String, {}}, {Double, 3.14159}};
    for (const auto& [type, value] : cases) {
        show(type, value);
        click(&control);
        ASSERT_TRUE(control.isEditing());
        press(Qt::Key_Return);
        EXPECT_THAT(reported, IsEmpty());
        EXPECT_EQ(control.objectValue(), value);
    }
    // The last case is still in the field. Editing brings up the full number, so its digits are
    // not lost when the user alters one.
    click(&control);
    EXPECT_EQ(control.text(), "3.14159");
}

TEST_F(TextInputValueControl, EditingALongTextChangesOnlyWhatWasTyped)
{
    // The line breaks, the tab and the length of 1,000,015 characters all have to survive. The
    // report is the same text with one character more.
    const QString text = "first\r\nsecond\n\t" + QString(1'000'000, 'x');
    show(String, text);
    click(&control);
    press(Qt::Key_End);
    type("!");
    press(Qt::Key_Return);
    ASSERT_EQ(reported.size(), 1);
    // Compared outside the matcher, so that a failure does not print a million characters twice.
    EXPECT_TRUE(reported.front().toString() == text + "!");
}

TEST_F(TextInputValueControl, ReuseForgetsAReadOnlyConfiguration)
{
    control.setConfiguration(configurationFor(Integer, Configuration::Editing::Forbidden));
    control.setObjectValue(qint64(7));
    EXPECT_FALSE(control.isEditable() || control.isSelectable());

    // Has to reset the type as well as the ban on editing: "seven" would be refused by an Integer
    // field but is then reported as a string.
    control.prepareForReuse();
    EXPECT_EQ(textOf(&control), "");
    enterText(&control, "seven");
    EXPECT_THAT(reported, ElementsAre("seven"));
}

} // namespace
