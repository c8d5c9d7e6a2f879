// How a main window's editing toolbar and its editor drive each other.

#include "RodorizWC.h"

#include <QShortcut>

namespace Rodoriz {

using OrvUIGraph::GraphRequestRef;

std::optional<EditingToolbar::State> RodorizWC::editingToolbarState() const
{
    // A toolbar that has been shown keeps giving its state while its window is hidden, since
    // isHidden() concerns the widget itself and, unlike isVisible(), not its parents.
    return _editingToolbar->isHidden() ? std::nullopt : std::optional(_editingToolbar->state());
}

EditingToolbar* RodorizWC::makeEditingToolbar()
{
    // The callbacks below keep this reference. The editor lives inside _rodorizVC, so they must
    // not be called after it is destroyed.
    OrvWorkbench::EditorVC& editor = _rodorizVC.editorVC();
    const auto filter = [&editor](const QString& text) { editor.applyFilter(text); };
    const auto switchInspector = [&editor](int index) { editor.switchToInspector(OrvUIInspector::inspectorAt(index)); };

    // Items built with a callback work as soon as they exist. The insert, delete, history and
    // action items report through signals instead, and do nothing until connectEditingToolbar()
    // has run, which needs this toolbar in _editingToolbar.
    return new EditingToolbar({.backItem = new BackToolbarItem([this] { back(); }),
                               .deleteItem = new DeleteToolbarItem,
                               .insertItem = new InsertToolbarItem,
                               .filterItem = new FilterItem(filter),
                               .inspectorItem = new InspectorToolbarItem(switchInspector),
                               .toggleInspectorItem = new ToggleInspectorToolbarItem([this] { toggleInspector(); }),
                               .historyItem = new HistoryToolbarItem,
                               .actionItem = new ActionToolbarItem},
                              *editor.splitView());
}

void RodorizWC::connectEditingToolbar()
{
    // Makes a slot from a command of the content: calling(&RodorizVC::reload) gives a function
    // that runs _rodorizVC.reload(). The member pointer is captured by value because `command` is
    // gone by the time a signal arrives. Results are discarded, so the bool from saveContext() is
    // lost here, but a refused save raises its own alert.
    const auto calling = [this](auto command) { return [this, command] { (_rodorizVC.*command)(); }; };
    const EditingToolbar::Items& items = _editingToolbar->items();

    // The slots take no arguments, so the signal alone tells which command is meant. With `this`
    // as the context, the connections end when this controller is destroyed.
    const auto* insert = items.insertItem;
    connect(insert, &InsertToolbarItem::entityInsertObjectRequested, this, calling(&RodorizVC::onEntityInsertObject));
    connect(insert, &InsertToolbarItem::toManyCreateAndAssignObjectRequested, this,
            calling(&RodorizVC::onToManyCreateAndAssignObject));
    connect(insert, &InsertToolbarItem::toManyAssignExistingObjectRequested, this,
            calling(&RodorizVC::onToManyAssignExistingObject));
    connect(insert, &InsertToolbarItem::toOneCreateAndAssignObjectRequested, this,
            calling(&RodorizVC::onToOneCreateAndAssignObject));
    connect(insert, &InsertToolbarItem::toOneAssignExistingObjectRequested, this,
            calling(&RodorizVC::onToOneAssignExistingObject));

    const auto* remove = items.deleteItem;
    connect(remove, &DeleteToolbarItem::entityDeleteObjectRequested, this, calling(&RodorizVC::onEntityDeleteObject));
    connect(remove, &DeleteToolbarItem::toManyDeleteObjectsRequested, this, calling(&RodorizVC::onToManyDeleteObjects));
    connect(remove, &DeleteToolbarItem::toManyUnassignObjectsRequested, this,
            calling(&RodorizVC::onToManyUnassignObjects));
    connect(remove, &DeleteToolbarItem::toOneDeleteObjectRequested, this, calling(&RodorizVC::onToOneDeleteObject));
    connect(remove, &DeleteToolbarItem::toOneUnassignObjectRequested, this, calling(&RodorizVC::onToOneUnassignObject));
    connect(remove, &DeleteToolbarItem::deleteObjectsRequested, this, calling(&RodorizVC::deleteObjects));

    connect(items.actionItem, &ActionToolbarItem::saveContextRequested, this, calling(&RodorizVC::saveContext));
    connect(items.actionItem, &ActionToolbarItem::reloadRequested, this, calling(&RodorizVC::reload));
    // This slot needs the signal's argument, the page to return to, so it cannot be made by
    // `calling`.
    connect(items.historyItem, &HistoryToolbarItem::popped, this,
            [this](const GraphRequestRef& request) { _rodorizVC.navigator().popTo(request); });

    // As in any window with a search field. While the page has nothing to search, the keys do nothing.
    auto* find = new QShortcut(QKeySequence::Find, window());
    // The field is the context object, so the connection ends with it and the captured pointer is
    // not used after that, even if the shortcut lives on.
    QObject::connect(find, &QShortcut::activated, items.filterItem, [field = items.filterItem] {
        if (!field->isEnabled() || !field->isVisible())
            return;
        field->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, typing replaces it.
        field->selectAll();
    });
}

void RodorizWC::rodorizVCDidChangeState(RodorizVC&, const OrvUIGraph::GraphState& state,
                                        const std::vector<GraphRequestRef>& requests)
{
    // Updating a copy of the current state carries over whatever update() leaves alone, and the
    // toolbar receives the result in one step.
    EditingToolbar::State toolbarState = _editingToolbar->state();
    toolbarState.update(state, requests.size(), state.filterString());
    _editingToolbar->apply(toolbarState);

    OrvUIGraph::HistoryView& history = _editingToolbar->items().historyItem->historyView();
    // The requests are the whole stack and not a difference, so the history is rebuilt each time.
    // Going back from pages A, B, C to A, B empties it and pushes A and B; without the reset these
    // would be added to the entries already there.
    history.reset();
    for (const GraphRequestRef& request : requests)
        history.push(request);
}

} // namespace Rodoriz
