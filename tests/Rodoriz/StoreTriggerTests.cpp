// A store whose own triggers change other rows than those that a save writes: the window shows what the file holds
// after the save, and tells what the triggers did beyond what the model says they keep.

#include "Shell.h"

#include <Loom/TextField.h>

namespace Testing {
namespace {

using testing::ElementsAre;

/// An author's columns are name, the count of visible books, which the store's triggers keep, and books.
const char* const countedLibrary = R"xml(
<entity name="Author">
    <attribute name="name" attributeType="String" defaultValueString="New" maxValueString="12"/>
    <relationship name="books" optional="YES" toMany="YES" deletionRule="Nullify" destinationEntity="Book"
                  inverseName="author"/>
    <attribute name="tally" optional="YES" attributeType="Integer 64" defaultValueString="0">
        <userInfo><entry key="NSTriggerKey" value="(books.hidden == NO)"/></userInfo>
    </attribute>
</entity>
<entity name="Book">
    <attribute name="title" optional="YES" attributeType="String"/>
    <attribute name="hidden" optional="YES" attributeType="Boolean" defaultValueString="NO"/>
    <relationship name="author" optional="YES" deletionRule="Nullify" destinationEntity="Author" inverseName="books"/>
</entity>)xml";

class StoreTriggers : public Shell {
protected:
    explicit StoreTriggers(const QString& triggers)
        : Shell(countedLibrary)
    {
        library.sql(triggers);
        window = &openLibrary();
    }

    /// The window's object of the entity that holds the value under the key.
    ObjectRef object(const QString& entity, const QString& key, const QString& value) const
    {
        const ContextRef context = window->rodorizVC().editing()->stack->context();
        for (const ObjectRef& each : context->fetch({.entity = context->managedObjectModel()->entityNamed(entity)})) {
            if (each->value(key) == Value(value))
                return each;
        }
        throw Keel::ExceptionError("No " + entity + " has " + value + ".");
    }

    RodorizWC* window = nullptr;
};

class TriggerKeptCount : public StoreTriggers {
protected:
    TriggerKeptCount()
        : StoreTriggers("CREATE TRIGGER ZT_TALLY AFTER UPDATE OF ZHIDDEN ON ZBOOK BEGIN UPDATE ZAUTHOR SET ZTALLY = "
                        "(SELECT count(*) FROM ZBOOK b WHERE b.ZAUTHOR = ZAUTHOR.Z_PK AND b.ZHIDDEN = 0) "
                        "WHERE Z_PK = NEW.ZAUTHOR; END; UPDATE ZBOOK SET ZAUTHOR = 2 WHERE ZTITLE = 'Two'; UPDATE "
                        "ZAUTHOR SET ZTALLY = 1")
    {}
};

TEST_F(TriggerKeptCount, ShowsWhatTheTriggersCountedOnceSavedWithoutAnAlert)
{
    EXPECT_THAT(column(*window, 1), ElementsAre("1", "1"));
    OrvWorkbench::EditorVC& editor = window->rodorizVC().editorVC();
    if (editor.inspectorIsCollapsed())
        editor.toggleInspector();
    // Both are selected, and the inspector shows the count that they share.
    clickCell(table(*window), 0, 0);
    press(Qt::Key_A, Qt::ControlModifier);
    turnEventLoop();
    ASSERT_NE(findByText<Loom::TextField>(editor.inspectorVC().view(), "1"), nullptr);

    // Bob's own row is not saved.
    object("Book", "title", "Two")->setValue(true, "hidden");
    app->saveContext(*window);
    turnEventLoop();
    EXPECT_EQ(openAlert(), nullptr) << alertText().toStdString();
    EXPECT_THAT(column(*window, 1), ElementsAre("1", "0"));
    EXPECT_EQ(findByText<Loom::TextField>(editor.inspectorVC().view(), "1"), nullptr);
    EXPECT_EQ(library.sql("SELECT ZTALLY FROM ZAUTHOR ORDER BY Z_PK"), (SqlConnection::Rows{{1}, {0}}));
}

class HostileTrigger : public StoreTriggers {
protected:
    // When a new object takes a key, both books are retitled, Ann is renamed and Bob is deleted.
    HostileTrigger()
        : StoreTriggers("CREATE TRIGGER ZT_KEYS AFTER UPDATE OF Z_MAX ON Z_PRIMARYKEY BEGIN "
                        "UPDATE ZBOOK SET ZTITLE = 'Lost ' || ZTITLE; UPDATE ZAUTHOR SET ZNAME = 'Ann?' WHERE ZNAME = "
                        "'Ann'; DELETE FROM ZAUTHOR WHERE ZNAME = 'Bob'; END")
    {}
};

TEST_F(HostileTrigger, TheSaveSaysWhatTheTriggersDidAndTheWindowShowsTheFile)
{
    click(window->editingToolbar().items().insertItem);
    EXPECT_THAT(column(*window, 0), ElementsAre("Ann", "Bob", "New"));
    app->saveContext(*window);
    EXPECT_EQ(alertText(), "Your changes were saved\nThe store's triggers also changed 3 objects and deleted 1.\n"
                           "The window shows what the file holds now.");
    answerAlert("OK");
    turnEventLoop();
    EXPECT_THAT(column(*window, 0), ElementsAre("Ann?", "New"));
    for (const QString title : {"Lost One", "Lost Two"})
        EXPECT_NO_THROW(object("Book", "title", title));
    EXPECT_THAT(storedNames(), ElementsAre("Ann?", "New"));
}

TEST_F(HostileTrigger, AWindowClosedWithASaveSaysWhatTheTriggersDidBeforeItCloses)
{
    click(window->editingToolbar().items().insertItem);
    window->close();
    turnEventLoop();
    answerAlert("Save");
    EXPECT_EQ(alertText(), "Your changes were saved\nThe store's triggers also changed 3 objects and deleted 1.\n"
                           "The window shows what the file holds now.");
    EXPECT_EQ(app->windowControllers().size(), 1u);
    answerAlert("OK");
    turnEventLoop();
    EXPECT_EQ(app->windowControllers().size(), 0u);
    EXPECT_THAT(storedNames(), ElementsAre("Ann?", "New"));
}

} // namespace
} // namespace Testing
