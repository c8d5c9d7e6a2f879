#pragma once

#include "ActionToolbarItem.h"
#include "ButtonToolbarItem.h"
#include "EditingToolbarState.h"
#include "FilterItem.h"
#include "HistoryToolbarItem.h"
#include "InspectorToolbarItem.h"
#include "InspectorTrackingSeparatorToolbarItem.h"
#include "Toolbar.h"

namespace Rodoriz {

/// The toolbar above an open project. Its state lives in its items only.
class EditingToolbar final : public ToolbarView {
public:
    using State = EditingToolbarState;

    struct Items {
        BackToolbarItem* backItem = nullptr;
        DeleteToolbarItem* deleteItem = nullptr;
        InsertToolbarItem* insertItem = nullptr;
        FilterItem* filterItem = nullptr;
        InspectorToolbarItem* inspectorItem = nullptr;
        ToggleInspectorToolbarItem* toggleInspectorItem = nullptr;
        HistoryToolbarItem* historyItem = nullptr;
        ActionToolbarItem* actionItem = nullptr;
    };

    /// Takes ownership of the items. The split view is the editor's.
    EditingToolbar(const Items& items, QSplitter& splitView);

    const Items& items() const { return _items; }

    /// Read back from the items, without the modes.
    State state() const;
    void apply(const State& state);

    /// The tracking separator and the inspector switcher.
    void setInspectorItemsHidden(bool isHidden) { _inspectorSeparatorItem->setHidden(isHidden); }

private:
    Items _items;
    InspectorTrackingSeparatorToolbarItem* _inspectorSeparatorItem; // Owned by this toolbar.
};

} // namespace Rodoriz
