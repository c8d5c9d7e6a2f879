#pragma once

#include "ModelConfigurationView.h"

#include <Keel/Callback.h>
#include <Loom/ViewController.h>

namespace OrvSetup {

/// The model chooser. It shows the rows it is given, and reports the chosen row and dropped locations.
class ModelConfigurationVC final : public Loom::ViewController, private Loom::TableViewDataSource {
public:
    struct Configuration {
        using Item = ModelItem;

        std::vector<Item> items;
        /// Without one the first row is selected.
        std::optional<int> indexOfSelectedItem;
    };

    Keel::Callback<void(const QUrl&)> onFileUrl;
    /// For the user's choice, and once for the row that each configuration selects. A configuration without rows
    /// reports nothing: a disk that is unplugged must not cost the project its model location.
    std::function<void(const std::optional<ModelItem>&)> onSelection;

    const std::optional<Configuration>& configuration() const { return _configuration; }
    void setConfiguration(std::optional<Configuration> configuration);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    int numberOfRows() const override;
    Loom::ReusableTableCellView* cell(int row, const Loom::TableColumn&) override;

    void configure();
    void reportSelection();

    std::optional<Configuration> _configuration;
    ModelConfigurationView* _listView = nullptr; // The view.
};

} // namespace OrvSetup
