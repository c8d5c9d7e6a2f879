/*
 * Lays out the items of the editing toolbar and carries a State to and from them. apply() pushes
 * modes, enabled flags and the filter text into the items, and state() reads part of that back. No
 * copy of the State is kept, so a change made directly to an item shows in the next state().
 */
#include "EditingToolbar.h"

namespace Rodoriz {

namespace {

constexpr int inspectorDividerIndex = 1;
/// So large that the part above the inspector is served first, and the flexible space gets what is left.
constexpr int inspectorStretch = 200;

} // namespace

EditingToolbar::EditingToolbar(const Items& items, QSplitter& splitView)
    : ToolbarView(Loom::identifierPrefix + ".orv.app.wc.toolbar.editing")
    , _items(items)
    , _inspectorSeparatorItem(
          new InspectorTrackingSeparatorToolbarItem(splitView, inspectorDividerIndex, items.inspectorItem))
{
    using Loom::Box;
    using Loom::Row;
    using Loom::space;
    using Loom::stretch;
    using Loom::stretched;
    using Loom::systemSpacing;

    // The stretch after the history item pushes the items that follow to the far end. The
    // inspector switcher is not in this row, since the tracking separator has received it.
    const Box navigatorItems =
        Row{items.backItem,   items.historyItem, stretch(),        items.insertItem, items.deleteItem,
            items.actionItem, space(4),          items.filterItem, space(4),         items.toggleInspectorItem}
            .spacing(4)
            .margins({systemSpacing, 0, systemSpacing, 0});
    setItems(Row{stretched(navigatorItems), stretched(_inspectorSeparatorItem, inspectorStretch)}.spacing(0));
}

EditingToolbar::State EditingToolbar::state() const
{
    // Fields not named here keep their defaults, so the result need not equal the State last
    // applied: inspectorEnabled reads true even while the inspector item is disabled.
    return {{.insert = _items.insertItem->isEnabled(),
             .deleteEnabled = _items.deleteItem->isEnabled(),
             .filterEnabled = _items.filterItem->isEnabled(),
             .historyEnabled = _items.historyItem->isEnabled()},
            _items.filterItem->text()};
}

void EditingToolbar::apply(const State& state)
{
    const State::Controls& controls = state.controls;
    // The insert item enables or disables itself from its mode, so controls.insert is not used
    // here.
    _items.insertItem->setMode(controls.insertMode);
    _items.deleteItem->setMode(controls.deleteMode);
    // Must follow setMode, which sets the enabled flag too. A fetch request page with two selected
    // objects has no delete mode, so setMode disables the button and this line enables it again.
    _items.deleteItem->setEnabled(controls.deleteEnabled);
    _items.filterItem->setEnabled(controls.filterEnabled);
    _items.historyItem->setEnabled(controls.historyEnabled);
    _items.inspectorItem->setEnabled(controls.inspectorEnabled);

    // Setting the same text again would move the cursor of a user who is typing.
    if (const QString text = state.filterString.value_or(QString()); text != _items.filterItem->text())
        _items.filterItem->setText(text);
}

} // namespace Rodoriz
