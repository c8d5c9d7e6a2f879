#pragma once

#include "StoreItem.h"

#include <Loom/View.h>

namespace OrvSetup {

/// A box with the store's location and the button that creates an empty store.
class StoreConfigurationView final : public Loom::View {
    Q_OBJECT

public:
    StoreConfigurationView();

    void setStoreUrlItems(std::vector<StoreItem> items) { _storePathControl->setPathItems(std::move(items)); }
    /// Where choosing a store starts while there is none.
    void setFileFolder(const std::optional<QUrl>& folder)
    {
        _storePathControl->openPanel.location = folder.value_or(QUrl());
    }

Q_SIGNALS:
    void createStoreRequested();
    void storeUrlChosen(const std::optional<QUrl>& url);

private:
    Loom::PathControl* _storePathControl; // Owned by this view.
};

} // namespace OrvSetup
