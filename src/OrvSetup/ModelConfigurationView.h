#pragma once

#include "ModelItem.h"

#include <Loom/CellRegistration.h>
#include <Loom/ScrollView.h>
#include <Loom/TableView.h>

namespace OrvSetup {

/// The list of candidate models, which is also where a new model location is dropped.
class ModelConfigurationView final : public Loom::View {
    Q_OBJECT

public:
    class Table final : public Loom::TableView {
    public:
        Table();
        Loom::ReusableTableCellView* makeCell(const ModelItem& item) const;

    private:
        Loom::AnyCellRegistration<ModelItem> _registration;
    };

    ModelConfigurationView();

    Table* table() const { return _table; }
    void setPlaceholderShown(bool isShown) { _placeholder->setVisible(isShown); }

Q_SIGNALS:
    /// The last of the dropped files or folders, whatever it is.
    void fileDropped(const QUrl& file);

private:
    // Owned by this view.
    Table* _table;
    Loom::FloatingView* _placeholder;
};

} // namespace OrvSetup
