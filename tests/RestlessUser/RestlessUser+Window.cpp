// What the restless user does with the main window and its toolbar.

#include "Hands.h"
#include "RestlessUser.h"

#include <support/base/RandomEditor.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Windows.h>

#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace Testing {

using Persistence::ObjectRef;
using Persistence::ObjectSet;

void RestlessUser::openWindow()
{
    // Offered when the application has no window, which is also the state in which a run begins.
    QMainWindow* window = _app.makeNewWindowController().window();
    _app.configureMainMenuIfNeeded(*window->menuBar(), *window->menuBar()->addMenu("Help"));
    window->resize(1200, 600);
    window->show();
}

void RestlessUser::openProject()
{
    // Before the first project is opened nothing has been recorded, and an empty weak pointer
    // counts as expired, so the check holds then too.
    EXPECT_TRUE(_lastContext.expired()) << "The store of the project that was left is still open";
    Hands::click(findByText<QAbstractButton>(window()->window(), "Open Project"));
    // The context may appear some time after the click, so it is waited for.
    EXPECT_TRUE(eventually([this] { return context() != nullptr; })) << "The project does not open";
}

void RestlessUser::leaveProject()
{
    // Uses up the editor's own history first; otherwise the click on Back would be one more step
    // within the project.
    while (window()->rodorizVC().editorVC().canGoBack())
        window()->back();
    clickBack();
}

void RestlessUser::closeWindow()
{
    if (oneIn(2))
        window()->window()->close();
    else
        _app.closeAllWindows();
}

void RestlessUser::resizeWindow()
{
    // Kept apart from the draw of the height, so that the width is drawn first whichever way a
    // compiler orders arguments. The width runs from 700 to 1399 and the height from 300 to 699.
    const int width = 700 + below(700);
    window()->window()->resize(width, 300 + below(400));
}

void RestlessUser::openPreferences()
{
    _app.openPreferences();
}

void RestlessUser::save()
{
    _app.saveContext(*window());
    // A save may be refused, as random edits leave invalid objects, but it has to show an alert.
    // Without one, nothing unsaved may remain.
    if (openAlert())
        ++_numberOfRefusedSaves;
    else
        EXPECT_FALSE(context()->hasChanges()) << "The save left changes without saying so";
}

/// Random input would hardly ever make every object valid again.
void RestlessUser::mendAndSave()
{
    // Loops over a copy, because deleting an inserted object changes the set that the context
    // keeps.
    for (const ObjectRef& object : ObjectSet(context()->insertedObjects())) {
        // Taken out before makeValid, since an abstract entity is not meant to have objects and no
        // value would mend that.
        if (object->entity()->isAbstract())
            context()->deleteObject(object);
    }
    RandomEditor(context(), _random).makeValid();
    save();
}

void RestlessUser::clickBack()
{
    Hands::click(toolbar().backItem);
}

void RestlessUser::clickInsert()
{
    // About one in four goes by the shortcut, which reaches the window through its keyboard
    // handling and not through the toolbar.
    if (oneIn(4))
        Hands::press(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    else
        Hands::click(toolbar().insertItem);
}

void RestlessUser::clickDelete()
{
    if (oneIn(4))
        Hands::press(Qt::CTRL | Qt::Key_Backspace);
    else
        Hands::click(toolbar().deleteItem);
}

void RestlessUser::clickHistory()
{
    Hands::click(&toolbar().historyItem->historyView());
}

void RestlessUser::switchInspector()
{
    const auto segments = findAll<QAbstractButton>(toolbar().inspectorItem);
    // A hidden inspector can just be shown; a visible one is hidden about one time in six.
    if (!toolbar().inspectorItem->isVisible() || oneIn(6))
        Hands::click(toolbar().toggleInspectorItem);
    else
        Hands::click(oneIn(2) ? segments.front() : anyOf(segments));
}

void RestlessUser::filter()
{
    // A disabled field would not take the focus, and the keys below would act on something else.
    if (!toolbar().filterItem->isEnabled())
        return;
    Hands::click(toolbar().filterItem);
    Hands::press(Qt::CTRL | Qt::Key_A);
    Hands::press(Qt::Key_Backspace);
    Hands::type(anyOf(QStringList{"", "", "", "a", "e", "Ma", "1", "'\"%_\\", "ás"}));
    // One time in five the text is left without Return, for the next action to run into.
    if (!oneIn(5))
        Hands::press(Qt::Key_Return);
}

} // namespace Testing
