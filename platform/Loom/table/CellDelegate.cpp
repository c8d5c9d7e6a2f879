/*
 * Connects cells that paint themselves to Qt's item views. The delegate asks its source for the
 * cell of an index whenever it has to paint, measure or explain one, and keeps no pointer
 * afterwards. The source may return null, which each method handles. Painting and measuring have
 * to agree on the padding and the insets, or content would be cut that was promised room.
 */
#include "CellDelegate.h"

#include <Loom/PlainText.h>
#include <Loom/TableRow.h>

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace Loom {

CellDelegate::CellDelegate(CellSource cellSource, QObject* parent)
    : QAbstractItemDelegate(parent)
    , _cellSource(std::move(cellSource))
{}

QRect CellDelegate::contentRect(const ReusableTableCellView& cell, const QRect& rect)
{
    // The fixed padding comes off the sides first, then the cell's own insets. Without insets, a
    // cell 100 wide leaves 88 for its content, starting at 6.
    return rect.adjusted(cellPadding, 0, -cellPadding, 0).marginsRemoved(cell.insets);
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (const ReusableTableCellView* cell = _cellSource(index)) {
        cell->content->paint(*painter, contentRect(*cell, option.rect),
                             {.isEmphasized = option.state.testFlag(QStyle::State_Selected),
                              .isHovered = option.state.testFlag(QStyle::State_MouseOver)});
    }
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const ReusableTableCellView* cell = _cellSource(index);
    // Without a cell the row still gets a height, 16 + 10 = 26, so it does not collapse.
    const QSize content = cell ? cell->content->sizeHint().grownBy(cell->insets) : QSize(0, 16);
    return content + QSize(2 * cellPadding + TableRow::inset, 10);
}

bool CellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    const ReusableTableCellView* cell = index.isValid() ? _cellSource(index) : nullptr;
    // The tooltip is there for text that does not fit, so it compares the full width with the
    // width the cell really has.
    const bool isCut = cell && sizeHint(option, index).width() > option.rect.width();
    // An empty text hides a tooltip that is still showing from another cell.
    QToolTip::showText(event->globalPos(), isCut ? plainToolTip(cell->content->displayText()) : QString(),
                       view->viewport(), option.rect);
    return isCut;
}

QVariant cellData(const std::function<ReusableTableCellView*()>& cellSource, int role)
{
    // Views ask for many roles, so the source is called just for those that need the text.
    const ReusableTableCellView* cell =
        role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? cellSource() : nullptr;
    return cell ? QVariant(cell->content->displayText()) : QVariant();
}

void setUpListView(QAbstractItemView& view, ListBackground background)
{
    view.setFrameShape(QFrame::NoFrame);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setTabKeyNavigation(false);
    // The view's own background shows behind the scroll bars.
    view.setBackgroundRole(QPalette::Base);
    // The viewport is a widget of its own and fills itself, so both have to be switched together.
    view.setAutoFillBackground(background == ListBackground::Content);
    view.viewport()->setAutoFillBackground(background == ListBackground::Content);
}

} // namespace Loom
