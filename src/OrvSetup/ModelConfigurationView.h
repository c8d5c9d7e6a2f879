#pragma once

#include "ModelItem.h"

#include <Loom/CellRegistration.h>
#include <Loom/FilePanel.h>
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
    /// While it is shown, a click on the empty list or Return there opens the file dialog.
    void setPlaceholderShown(bool isShown);
    /// Where the file dialog starts.
    void setFileFolder(const std::optional<QUrl>& folder) { _openPanel.location = folder.value_or(QUrl()); }
    /// Opens the file dialog, whose model is reported as a drop would be.
    void chooseModel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

Q_SIGNALS:
    /// The last of the dropped files or folders, whatever it is, or the model chosen in the file dialog.
    void fileDropped(const QUrl& file);

private:
    Loom::OpenPanel _openPanel;
    // Owned by this view.
    Table* _table;
    Loom::FloatingView* _placeholder;
};

} // namespace OrvSetup
