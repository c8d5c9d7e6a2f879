#pragma once

#include "ModelConfigurationView.h"

#include <Loom/ViewController.h>

namespace OrvSetup {

/// The rows of the model chooser.
struct ModelConfiguration {
    using Item = ModelItem;

    std::vector<Item> items;
    /// Without one no row is selected, until the user picks one.
    std::optional<int> indexOfSelectedItem;
};

/// The model chooser. It shows the rows it is given, and reports the chosen row and dropped locations.
class ModelConfigurationVC final : public Loom::ConfiguredViewController<ModelConfiguration>,
                                   private Loom::TableViewDataSource {
    Q_OBJECT

public:
    /// Where the file dialog starts.
    void setFileFolder(const std::optional<QUrl>& folder);
    /// Opens the file dialog, whose model is reported as fileDropped().
    void chooseModel();

Q_SIGNALS:
    void fileDropped(const QUrl& file);
    /// For the user's choice, and once for the row that each configuration selects. A configuration without a selected
    /// row reports nothing: a disk that is unplugged must not cost the project its model choice.
    void itemChosen(const std::optional<OrvSetup::ModelItem>& item);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    int numberOfRows() const override;
    Loom::ReusableTableCellView* cell(int row, const Loom::TableColumn&) override;

    void applyConfiguration() override;
    void reportSelection();

    std::optional<QUrl> _fileFolder;
    ModelConfigurationView* _listView = nullptr; // The view.
    /// What is selected on the way, while the rows are replaced, is nobody's choice.
    bool _reportsSelection = false;
};

} // namespace OrvSetup
