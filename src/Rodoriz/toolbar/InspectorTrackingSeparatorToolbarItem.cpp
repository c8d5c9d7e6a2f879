/*
 * Keeps a toolbar's separator in line with a splitter's divider by following the pane behind it.
 * The constructor starts watching that pane, and eventFilter turns its resizes into this widget's
 * maximum width.
 */
#include "InspectorTrackingSeparatorToolbarItem.h"

#include <Loom/Layout.h>
#include <Loom/Separator.h>

#include <QResizeEvent>
#include <QSplitter>

namespace Rodoriz {

InspectorTrackingSeparatorToolbarItem::InspectorTrackingSeparatorToolbarItem(QSplitter& splitView, int dividerIndex,
                                                                             QWidget* trailingItem)
    : _dividerWidth(splitView.handleWidth())
{
    using Loom::aligned;
    using Loom::Row;
    using Loom::Separator;
    using Loom::stretch;

    setObjectName(identifier);
    Row{new Separator(Qt::Vertical), stretch(), aligned(trailingItem, Qt::AlignVCenter), stretch()}.spacing(0).attachTo(
        this);
    splitView.widget(dividerIndex + 1)->installEventFilter(this);
}

bool InspectorTrackingSeparatorToolbarItem::eventFilter(QObject*, QEvent* event)
{
    // A fixed width would keep the window from getting narrower.
    if (event->type() == QEvent::Resize)
        setMaximumWidth(static_cast<QResizeEvent*>(event)->size().width() + _dividerWidth);
    // The pane still has to receive its own events.
    return false;
}

} // namespace Rodoriz
