/*
 * Runs the modal selector for one relationship of an object and checks which objects it offers and
 * returns. run() registers the user's part with whenModal() before it starts the selector, because
 * the modal call does not return until the window is done. The answer is empty after a cancel.
 */
#include "Page.h"

#include <OrvUIObjects/ObjectsSelectorWC.h>

#include <QMainWindow>
#include <QScreen>

namespace OrvUIObjects {
using Persistence::ObjectList;
using Persistence::ObjectRef;
using Testing::clickButton;
using Testing::clickCell;
using Testing::find;
using Testing::press;
using Testing::SampleStore;
using Testing::whenModal;

namespace {

class ObjectsSelector : public testing::Test {
protected:
    std::optional<ObjectList> run(const ObjectRef& object, const QString& relationship,
                                  const std::function<void(QWidget* window, Loom::TableView* table)>& work)
    {
        ObjectsSelectorWC selector;
        selector.setRequest({{object, object->entity()->relationshipsByName().at(relationship)}});
        // The window must be able to shrink to the height of the screen it is on.
        EXPECT_LE(selector.window()->minimumHeight(), selector.window()->screen()->availableSize().height());
        whenModal([&](QWidget* window) { work(window, find<Loom::TableView>(window)); });
        const auto response = selector.runSelectorModally();
        EXPECT_FALSE(selector.window()->isVisible());
        return response.objects();
    }

    SampleStore store;
};

TEST_F(ObjectsSelector, OffersWhatIsNotRelatedYetAndReturnsTheChoice)
{
    const auto chosen = run(store.person("Mara Ellison"), "books", [](QWidget* window, Loom::TableView* table) {
        EXPECT_FALSE(table->editCell({0, 0}));
        // Selecting all takes in every row offered, so the two titles show that books already
        // related to the person were left out.
        press(Qt::Key_A, Qt::ControlModifier);
        clickButton(window, "OK");
    });
    ASSERT_TRUE(chosen);
    EXPECT_THAT(titles(*chosen), testing::UnorderedElementsAre("A Map of Tides", "Field Notes"));
}

TEST_F(ObjectsSelector, AToOneRelationshipTakesOneOfAllAndReturnConfirmsEvenOnACount)
{
    const auto chosen = run(store.person("Ben Okafor"), "favourite", [](QWidget*, Loom::TableView* table) {
        EXPECT_EQ(table->numberOfRows(), 5);
        clickCell(table, 0);
        // The Control click on a second row does not add to the choice, since a to-one
        // relationship takes one object. It lands in the last column, where Return must confirm
        // the window and not follow the cell.
        clickCell(table, 1, int(table->tableColumns().size()) - 1, Qt::ControlModifier);
        press(Qt::Key_Return);
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->size(), 1);
}

TEST_F(ObjectsSelector, FollowsChangesWhileItRunsAndEscapeCancels)
{
    EXPECT_FALSE(run(store.book("Field Notes"), "author", [&](QWidget*, Loom::TableView* table) {
        // Deleted while the selector is running: the table has to drop the author and go on with
        // two rows.
        store.context()->deleteObject(store.person("Noor Haddad"));
        clickCell(table, 0);
        EXPECT_EQ(table->numberOfRows(), 2);
        press(Qt::Key_Escape);
    }));
}

} // namespace
} // namespace OrvUIObjects
