#include "HistoryToolbarItem.h"

#include <Keel/Callback.h>
#include <Loom/Layout.h>

namespace Rodoriz {

HistoryToolbarItem::HistoryToolbarItem()
    : _historyView(new OrvUIGraph::HistoryView)
{
    setObjectName(identifier);
    setToolTip("History");
    _historyView->setMaximumWidth(100);
    _historyView->onPop = Keel::forwardingTo(onPop);
    Loom::Row{_historyView}.attachTo(this);
}

} // namespace Rodoriz
