/*
 * Drives a predicate editor through its pop-ups, buttons and text fields, then judges the
 * predicate it composes by which sample books match. The fixture shows the editor for the Book
 * entity and reaches each control by row index and accessible name. Rows are looked up anew on
 * each call, so adding or removing one shifts the indexes that later calls must use. The last test
 * works on a row template alone, without a window.
 */
#include <OrvUIObjects/PredicateEditor/BooleanRowTemplate.h>
#include <OrvUIObjects/PredicateEditor/EntityPredicateEditor.h>
#include <OrvUIObjects/PredicateEditor/PredicateEditor.h>
#include <support/base/SampleStore.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Input.h>
#include <support/widgets/Windows.h>

#include <gmock/gmock.h>

namespace {

using OrvUIObjects::BooleanRowTemplate;
using OrvUIObjects::EntityPredicateEditor;
using OrvUIObjects::PredicateEditor;
using OrvUIObjects::PredicateRow;
using OrvUIObjects::xxxx;
using Persistence::NSComparisonPredicate;
using Persistence::NSEntityDescription;
using Persistence::NSExpression;
using Persistence::NSPredicate;
using Persistence::Value;
using Testing::clickButton;
using testing::ElementsAre;
using Testing::enterText;
using Testing::find;
using Testing::findByAccessibleName;
using Testing::SampleStore;
using Testing::TestStore;
using Testing::TestWindow;
using Testing::turnEventLoop;

QStringList titles(const QComboBox* popUp)
{
    QStringList titles;
    for (int index = 0; index < popUp->count(); ++index)
        titles.append(popUp->itemText(index));
    return titles;
}

class PredicateEditing : public testing::Test {
protected:
    // Runs after the members below are built, so the view is in its window and the editor found
    // before the first configuration arrives.
    PredicateEditing() { configure(store.entity("Book")); }

    void configure(const NSEntityDescription* entity)
    {
        view.setConfiguration(EntityPredicateEditor::Configuration{entity});
        turnEventLoop();
    }

    PredicateRow* row(int index) const { return editor->rows().at(index); }
    QComboBox* popUp(int index, const QString& name) const { return findByAccessibleName<QComboBox>(row(index), name); }
    // Reads the button's enabled state, so a row that can't be removed must still have the button,
    // only disabled.
    bool isRemovable(int index) const { return findByAccessibleName(row(index), "Remove")->isEnabled(); }

    void choose(int index, const QString& name, const QString& title) const
    {
        // On a pop-up that isn't editable, setCurrentText() does nothing for an unknown title,
        // which would leave the old choice in place unnoticed. A failed assertion leaves only this
        // helper; the calling test goes on.
        ASSERT_THAT(titles(popUp(index, name)), testing::Contains(title));
        popUp(index, name)->setCurrentText(title);
        turnEventLoop();
    }

    void setCondition(int index, const QString& attribute, const QString& comparison, const QString& value) const
    {
        // The attribute goes first because the value's control depends on it: a number is typed as
        // text, while a Boolean has a pop-up.
        choose(index, "Attribute", attribute);
        choose(index, "Operator", comparison);
        enterText(findByAccessibleName(row(index), "Value"), value);
    }

    std::vector<Value> matchingTitles() const
    {
        std::vector<Value> titles;
        // Evaluates in memory, keeping the order of fetchAll(), so the expected lists below depend
        // on that order too.
        for (const auto& book : store.fetchAll("Book")) {
            if (editor->objectValue()->evaluate(book))
                titles.push_back(book->value("title"));
        }
        return titles;
    }

    // Declared in order of need: the window takes the view, and the editor is searched for inside
    // it. Destruction runs backwards, so the window goes before its view and the store goes last.
    SampleStore store;
    EntityPredicateEditor view;
    TestWindow window{view};
    PredicateEditor* editor = find<PredicateEditor>(&view);
};

TEST_F(PredicateEditing, OffersTheAttributesThatCanBeCompared)
{
    EXPECT_THAT(titles(popUp(0, "Combination")), ElementsAre("All", "Any", "None"));
    EXPECT_THAT(titles(popUp(1, "Attribute")), ElementsAre("copies", "isAvailable", "isbn", "note", "pages", "price",
                                                           "published", "rating", "title", "weight", "words"));
    EXPECT_EQ(row(1)->height(), 32);

    const TestStore opaque(R"(<entity name="File"><attribute name="bytes" attributeType="Binary"/></entity>)");
    configure(opaque.entity("File"));
    EXPECT_EQ(editor->rowTemplates().size(), 2);
    // A Binary attribute can't be compared, so there is no condition to add and the click must
    // leave the single row as it is.
    clickButton(row(0), "Add Condition");
    EXPECT_EQ(editor->rows().size(), 1);

    // Without an entity the predicate becomes the constant true, which excludes nothing.
    view.setConfiguration(std::nullopt);
    EXPECT_TRUE(editor->rowTemplates().empty());
    EXPECT_EQ(editor->objectValue()->constantValue(), true);
}

TEST_F(PredicateEditing, ComposesNestedConditions)
{
    choose(1, "Attribute", "isAvailable");
    EXPECT_THAT(matchingTitles(), ElementsAre("The Salt Road", "A Map of Tides", "Glass & Ember"));

    // The group arrives as row 2 with a first condition of its own in row 3. The condition added
    // from row 3 becomes row 4, in the same group.
    clickButton(row(0), "Add Group");
    choose(2, "Combination", "Any");
    setCondition(3, "pages", "is greater than", "500");
    clickButton(row(3), "Add Condition");
    setCondition(4, "title", "begins with", "A Map");
    // "A Map of Tides" passes by its title, and "Glass & Ember" can only pass by its pages. "The
    // Salt Road" fails both, so it alone remains once the group says None.
    EXPECT_THAT(matchingTitles(), ElementsAre("A Map of Tides", "Glass & Ember"));

    choose(2, "Combination", "None");
    EXPECT_THAT(matchingTitles(), ElementsAre("The Salt Road"));

    choose(2, "Combination", "Any");
    choose(1, "Value", "false");
    EXPECT_THAT(matchingTitles(), ElementsAre("Winter Orchard"));
}

TEST_F(PredicateEditing, TheLastConditionStaysAndAnEmptiedGroupGoes)
{
    // Row 0 is the outermost group and row 1 its only condition.
    EXPECT_FALSE(isRemovable(0) || isRemovable(1));

    clickButton(row(1), "Add Group");
    // Row 3 is the new group's only condition, so the group in row 2 goes with it and four rows
    // become two.
    clickButton(row(3), "Remove");
    EXPECT_EQ(editor->rows().size(), 2);

    clickButton(row(1), "Add Group");
    // Row 1 can go here because the group beside it remains. That group moves up to row 1 and its
    // condition to row 2, and both are now the last of their kind.
    clickButton(row(1), "Remove");
    ASSERT_EQ(editor->rows().size(), 3);
    EXPECT_FALSE(isRemovable(1) || isRemovable(2));
}

TEST(BooleanRowTemplate, SurvivesArchiving)
{
    const xxxx original({NSExpression::forKeyPath("isAvailable")}, NSComparisonPredicate::Modifier::Direct,
                        {NSComparisonPredicate::Operator::NotEqualTo}, {});
    // The cast is unchecked and relies on the last template view being the value's pop-up.
    static_cast<QComboBox*>(original.templateViews().back())->setCurrentText("false");

    const BooleanRowTemplate restored(original.encode());
    // The value titles must come back once each, and the choice of "false" with them, which the
    // predicate below shows as NO.
    EXPECT_THAT(titles(static_cast<QComboBox*>(restored.templateViews().back())), ElementsAre("true", "false"));
    EXPECT_EQ(*restored.predicate({}), *NSPredicate::withFormat("isAvailable != NO"));
}

} // namespace
