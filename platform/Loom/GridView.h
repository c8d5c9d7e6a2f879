#pragma once

#include "View.h"

#include <QGridLayout>

namespace Loom {

/// A form of rows and columns. The last column takes the room that is left.
class GridView : public View {
public:
    GridView();

    /// Takes ownership; null leaves a cell empty. Returns the row's index. The first view names the second for
    /// assistive tools when it is a label.
    int addRow(const std::vector<QWidget*>& views, Qt::Alignment verticalPlacement = Qt::AlignVCenter);

    int numberOfRows() const { return _numberOfRows; }
    QWidget* viewAt(int row, int column) const;

    /// Both hold for rows added before and after. Views are at the left unless set; Qt::AlignJustify fills the cell.
    void setColumnPlacement(int column, Qt::Alignment horizontalPlacement);
    void setColumnWidth(int column, int width);

private:
    QGridLayout* _layout; // Owned by this view.
    QHash<int, Qt::Alignment> _columnPlacements;
    int _numberOfRows = 0;
};

} // namespace Loom
