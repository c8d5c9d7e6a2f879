#include "HistoryToolbarItem.h"

#include <Loom/Layout.h>

namespace Rodoriz {

HistoryToolbarItem::HistoryToolbarItem()
    : _historyView(new OrvUIGraph::HistoryView)
{
    setObjectName(identifier);
    setToolTip("History");
    // As wide as its widest title, up to the limit, however little room the toolbar has.
    _historyView->setMaximumWidth(100);
    _historyView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(_historyView, &OrvUIGraph::HistoryView::popped, this, &HistoryToolbarItem::popped);
    Loom::Row{_historyView}.attachTo(this);
}

} // namespace Rodoriz
