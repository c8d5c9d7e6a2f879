/*
 * Puts a path control and a create button side by side in a bordered box. Both actions only become
 * signals, so opening or creating a store is left to the receiver.
 */
#include "StoreConfigurationView.h"

#include <Loom/Layout.h>

namespace OrvSetup {

StoreConfigurationView::StoreConfigurationView()
    : View({Loom::Colors::controlBackground(), 6, Loom::Colors::controlBorder()})
    , _storePathControl(new Loom::PathControl)
{
    _storePathControl->setAccessibleName("Store");
    _storePathControl->openPanel.title = "Choose Store";
    connect(_storePathControl, &Loom::PathControl::urlChosen, this,
            [this](const QUrl& url) { Q_EMIT storeUrlChosen(url); });
    auto* createButton = new Loom::Button("Create Empty Store…", [this] { Q_EMIT createStoreRequested(); });
    // The path control takes the width that the button leaves.
    Loom::Row{Loom::stretched(_storePathControl), createButton}.margins({8, 11, 9, 11}).attachTo(this);
}

} // namespace OrvSetup
