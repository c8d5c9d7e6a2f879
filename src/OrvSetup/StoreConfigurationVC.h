#pragma once

#include "StoreConfigurationView.h"

#include <Loom/ViewController.h>

namespace OrvSetup {

/// The store chooser. It reports a location that the user picks or creates, and shows only what it is given.
class StoreConfigurationVC final : public Loom::ViewController {
    Q_OBJECT

public: /// Held for callers; the chooser shows its items, never this.
    std::optional<QUrl> storeUrl;

    /// From the outermost folder down to the file.
    const std::vector<StoreItem>& storeUrlItems() const { return _storeUrlItems; }
    void setStoreUrlItems(std::vector<StoreItem> items);
    /// Where the file dialogs start while there is no store to start from.
    void setFileFolder(const std::optional<QUrl>& folder);

Q_SIGNALS:
    void storeUrlChosen(const std::optional<QUrl>& url);

protected:
    void loadView() override;

private:
    void askForNewStore();
    void createEmptyStore(const QUrl& url);

    std::vector<StoreItem> _storeUrlItems;
    std::optional<QUrl> _fileFolder;
    StoreConfigurationView* _storeView = nullptr; // The view.
};

} // namespace OrvSetup
