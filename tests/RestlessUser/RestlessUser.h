#pragma once

#include "SaveWitness.h"

#include <Loom/TableView.h>
#include <Rodoriz/DefaultRodorizAppDelegate.h>
#include <Rodoriz/RodorizApp.h>
#include <support/base/RandomValues.h>
#include <support/base/SampleStore.h>

namespace Testing {

using Persistence::ContextRef;
using Persistence::NSManagedObjectContext;

/// Starts the application on a fresh sample store and does, at random, whatever its windows allow.
/// It carries on inside menus, popovers, alerts and modal windows.
class RestlessUser {
public:
    explicit RestlessUser(unsigned seed);

    /// Hears the name of each action before it is done.
    std::function<void(const char*)> onAction;

    /// Stops early when the test has failed.
    void run(int numberOfActions);

    int numberOfSaves() const { return _witness.numberOfSaves(); }
    int numberOfRefusedSaves() const { return _numberOfRefusedSaves; }

private:
    struct Action {
        const char* name;
        int weight;
        void (RestlessUser::*perform)();
    };
    using Actions = std::vector<Action>;

    void takeTurnsInInnerLoops(const std::function<void()>& work);
    void takeTurn();
    void bringWindowForward();
    void watchContext();
    Actions possibleActions();
    bool isDone() const;

    void openWindow();
    void openProject();
    void leaveProject();
    void closeWindow();
    void resizeWindow();
    void openPreferences();
    void save();
    void mendAndSave();
    void clickBack();
    void clickInsert();
    void clickDelete();
    void clickHistory();
    void switchInspector();
    void filter();

    void selectInOutline();
    void selectRow();
    void editCell();
    void followRelationship();
    void openUtilities();
    void sort();
    void dragInTable();
    void clickControl();
    void editField();
    void clickAnywhere();
    void pressKey();
    void typeText();

    void chooseMenuItem();
    void answerAlert();
    void answerFileDialog();
    void confirm();
    void dismiss();

    int below(int bound) { return _random.below(std::max(bound, 1)); }
    bool oneIn(int count) { return _random.oneIn(count); }
    /// Null or empty when there is nothing to pick.
    template <typename List>
    typename List::value_type anyOf(const List& list)
    {
        return list.empty() ? typename List::value_type() : _random.oneOf(list);
    }
    QPoint anyPointIn(const QWidget* widget) { return {below(widget->width()), below(widget->height())}; }
    /// Scrolls to the cell.
    QPoint anyCellIn(Loom::TableView& table, const std::function<bool(const QString&)>& isWanted = {});

    Rodoriz::RodorizWC* window() const;
    /// Null unless a project is open.
    ContextRef context() const;
    const Rodoriz::EditingToolbar::Items& toolbar() const { return window()->editingToolbar().items(); }

    RandomValues _random;
    SampleStore _store;
    Rodoriz::DefaultRodorizAppDelegate _delegate;
    Rodoriz::RodorizApp _app;
    SaveWitness _witness{_store};
    std::weak_ptr<NSManagedObjectContext> _lastContext;
    int _actionsLeft = 0;
    int _numberOfRefusedSaves = 0;
};

} // namespace Testing
