#pragma once

#include <Loom/CellRegistration.h>

#include <QAbstractItemDelegate>

namespace Loom {

/// Between the sides of a cell and its content.
inline constexpr int cellPadding = 6;

/// Paints and measures cells with their contents. State_Selected asks for the emphasized look.
class CellDelegate final : public QAbstractItemDelegate {
public:
    using CellSource = std::function<ReusableTableCellView*(const QModelIndex&)>;

    CellDelegate(CellSource cellSource, QObject* parent);

    /// Where the content goes in a cell with that rectangle.
    static QRect contentRect(const ReusableTableCellView& cell, const QRect& rect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    CellSource _cellSource;
};

/// The data of an item model for a cell.
QVariant cellData(const std::function<ReusableTableCellView*()>& cellSource, int role);

/// No frame, and the background of content unless the view is on a sidebar.
enum class ListBackground { Content, None };
void setUpListView(QAbstractItemView& view, ListBackground background);

} // namespace Loom
