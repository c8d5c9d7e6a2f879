/*
 * Plays a user who does random things to the application until a number of actions is used up or a
 * check fails. A timer calls takeTurn whenever the event loop is idle; each turn activates the
 * right window, lists what can be done there, draws one action by weight and performs it. Actions
 * that open a modal window stay on the stack while further turns, run from that window's own loop,
 * work in it and finally close it. The seed decides the draws, and the context is looked up anew
 * each turn, since projects come and go.
 */
#include "RestlessUser.h"

#include "Hands.h"

#include <Keel/Callback.h>
#include <support/base/Environment.h>
#include <support/widgets/Finding.h>
#include <support/widgets/Windows.h>

#include <QApplication>
#include <QMainWindow>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <numeric>

namespace Testing {

RestlessUser::RestlessUser(unsigned seed)
    : _random(seed)
{
    // The list of projects is a store of its own, in the same folder as the sample store that its
    // single project points to.
    const auto projects = Cabinet::Store::open(_store.folder().path("Projects.sqlite"));
    auto project = projects->makeProject();
    project.setTitle("Library");
    project.setModelUrl(_store.writeCompiledModel());
    project.setStoreUrl(_store.storeUrl());
    projects->save();

    // The delegate and the application get the same project store, so both see the same project.
    _delegate.setStore(projects);
    _app.delegate = &_delegate;
    _app.setStore(projects);
}

void RestlessUser::run(int numberOfActions)
{
    _actionsLeft = numberOfActions;
    QEventLoop loop;
    QTimer end;
    end.callOnTimeout([&] {
        // Popups and modal windows have to go first: their actions have not returned yet, and this
        // loop could not end beneath them.
        if (isDone() && !QApplication::activePopupWidget() && !QApplication::activeModalWidget())
            loop.quit();
    });
    end.start(0);
    takeTurnsInInnerLoops([&] { loop.exec(); });
}

/// An action that opens a modal window does not return until later actions have closed it. Those run from the window's
/// event loop, and never from the events that are only processed in passing.
void RestlessUser::takeTurnsInInnerLoops(const std::function<void()>& work)
{
    // Local, so turns at this level stop as soon as the work returns.
    QTimer timer;
    // An action performed at level 1 gets a timer that acts at level 2, where the loop of a modal
    // window runs. Events processed in passing leave the level at 1, so this timer stays quiet.
    timer.callOnTimeout([this, level = QThread::currentThread()->loopLevel()] {
        if (QThread::currentThread()->loopLevel() == level + 1)
            takeTurn();
    });
    timer.start(0);
    work();
}

void RestlessUser::takeTurn()
{
    // Comes first, as possibleActions goes by the window in front.
    bringWindowForward();
    watchContext();

    const Actions actions = possibleActions();
    int ticket =
        below(std::transform_reduce(actions.begin(), actions.end(), 0, std::plus(), std::mem_fn(&Action::weight)));
    // Takes each weight off the ticket until it drops below zero. With weights 9 and 1 the ticket
    // is 0 to 9: an 8 becomes -1 at the first action, while a 9 becomes 0 there and -1 at the
    // second. A weight of 0 can never be drawn.
    const auto action = std::ranges::find_if(actions, [&](const Action& each) { return (ticket -= each.weight) < 0; });
    // The list is empty once the run is done and nothing covers the window; the timer in run then
    // ends the loop.
    if (action == actions.end())
        return;
    // Counted before the action is performed, because turns taken inside it check and lower the
    // same counter.
    --_actionsLeft;
    Keel::notify(onAction, action->name);
    takeTurnsInInnerLoops([&] { (this->*action->perform)(); });
}

/// A window manager's work.
void RestlessUser::bringWindowForward()
{
    QWidget* front = QApplication::activeModalWidget();
    if (!front && window())
        front = window()->window();
    // An open popup is left alone, since activating a window might close it before an action can
    // use it.
    if (front && !QApplication::activePopupWidget() && front != QApplication::activeWindow())
        front->activateWindow();
    // Lets the activation arrive before anyone asks which window is active.
    turnEventLoop();
}

void RestlessUser::watchContext()
{
    _witness.watch(context());
    // Not cleared when the project is left, so that openProject can check that its last context
    // has really gone.
    if (context())
        _lastContext = context();
}

// A failed check also ends the run, so no further actions pile up on a state already known to be
// wrong.
bool RestlessUser::isDone() const
{
    return _actionsLeft <= 0 || testing::Test::HasFailure();
}

// Goes from what lies in front back to the main window, and the first case that fits decides.
// Menus, file dialogs and alerts come before the test for being done, because they must still be
// closed for a run to end.
RestlessUser::Actions RestlessUser::possibleActions()
{
    using User = RestlessUser;
    const Action key{"press a key", 8, &User::pressKey};
    const Action dismissal{"dismiss", 8, &User::dismiss};
    const bool isCovered = QApplication::activePopupWidget() || QApplication::activeModalWidget();

    // At the end of a run dismissal is the only choice; other choices might open more windows.
    if (openMenu())
        return isDone() ? Actions{dismissal}
                        : Actions{{"choose from the menu", 90, &User::chooseMenuItem}, key, dismissal};
    if (!QApplication::activePopupWidget() && qobject_cast<QFileDialog*>(Hands::frontWindow()))
        return {{"answer the file dialog", 1, &User::answerFileDialog}};
    if (dynamic_cast<Loom::AlertSheet*>(Hands::frontWindow()))
        return {{"answer the alert", 1, &User::answerAlert}};
    if (isDone())
        return isCovered ? Actions{dismissal} : Actions();
    if (!window())
        return {{"open a window", 1, &User::openWindow}};
    // Without a project there is no context for the later actions to use, so they must not be
    // reached from here.
    if (!isCovered && !context())
        return {{"open the project", 9, &User::openProject}, {"close the window", 1, &User::closeWindow}};

    // Serves as a factor: in a popup or modal window without a table it is 0, which rules the
    // table actions out. For "confirm" it makes the weight 18 with a table and 2 without.
    const int table = isCovered && !find<Loom::TableView>(Hands::frontWindow()) ? 0 : 1;
    Actions actions{{"select a row", 14 * table, &User::selectRow},
                    {"edit a cell", 8 * table, &User::editCell},
                    {"sort", 4 * table, &User::sort},
                    {"drag", 2 * table, &User::dragInTable},
                    {"open the utilities", 8 * table, &User::openUtilities},
                    {"click a control", 12, &User::clickControl},
                    {"edit a field", 8, &User::editField},
                    {"click anywhere", 4, &User::clickAnywhere},
                    key};
    // The main window cannot be reached while it is covered, so its toolbar and project actions
    // are added below this return.
    if (isCovered) {
        actions.insert(actions.end(), {{"confirm", 16 * table + 2, &User::confirm}, {"dismiss", 5, &User::dismiss}});
        return actions;
    }
    actions.insert(actions.end(), {{"select in an outline", 8, &User::selectInOutline},
                                   {"follow a relationship", 12, &User::followRelationship},
                                   {"go back", 3, &User::clickBack},
                                   {"open the history", 1, &User::clickHistory},
                                   {"insert or assign", 12, &User::clickInsert},
                                   {"delete or unassign", 5, &User::clickDelete},
                                   {"filter", 3, &User::filter},
                                   {"switch the inspector", 3, &User::switchInspector},
                                   {"open the preferences", 1, &User::openPreferences},
                                   {"save", 3, &User::save},
                                   {"mend and save", 5, &User::mendAndSave},
                                   {"resize the window", 1, &User::resizeWindow},
                                   {"leave the project", 1, &User::leaveProject},
                                   {"close the window", 1, &User::closeWindow}});
    return actions;
}

Rodoriz::RodorizWC* RestlessUser::window() const
{
    // Only the first window is used, and it is null between closing one and opening the next.
    return _app.windowControllers().empty() ? nullptr : _app.windowControllers().front().get();
}

ContextRef RestlessUser::context() const
{
    // Null without a window and also while no project is open, so callers outside the project
    // actions must test it.
    const auto* editing = window() ? window()->rodorizVC().editing() : nullptr;
    return editing ? editing->stack->context() : nullptr;
}

} // namespace Testing
