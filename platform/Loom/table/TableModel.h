#pragma once

#include <Loom/CellRegistration.h>

#include <QAbstractTableModel>

namespace Loom {

/// The columns and the number of rows of a TableView, for Qt. An index stands for a place, not for what is shown
/// there: rows come and go at the end, which costs the same however scattered the real change was.
class TableModel final : public QAbstractTableModel {
public:
    using CellSource = std::function<ReusableTableCellView*(int row, const TableColumn&)>;

    TableModel(CellSource cellSource, QObject* parent);

    /// By section: in the order in which they were added.
    const TableColumns& columns() const { return _columns; }
    void addColumns(const TableColumns& columns);
    void removeAllColumns();
    void setRowCount(int count);

    ReusableTableCellView* cell(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CellSource _cellSource;
    TableColumns _columns;
    int _rowCount = 0;
};

} // namespace Loom
