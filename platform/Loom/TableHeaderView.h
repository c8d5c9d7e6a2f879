#pragma once

#include <QHeaderView>

namespace Loom {

/// The flat header of a TableView, with a chevron in the sorted column. It never looks at the selection, which
/// QHeaderView does row by row.
class TableHeaderView : public QHeaderView {
public:
    TableHeaderView();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

} // namespace Loom
