#include "StoreConfigurationView.h"

#include <Keel/Callback.h>
#include <Loom/Layout.h>

namespace OrvSetup {

StoreConfigurationView::StoreConfigurationView()
    : View({Loom::Colors::controlBackground(), 6, Loom::Colors::controlBorder()})
    , _storePathControl(new Loom::PathControl)
{
    _storePathControl->setAccessibleName("Store");
    _storePathControl->openPanel.title = "Choose Store";
    _storePathControl->onUrl = [this](const QUrl& url) { Keel::notify(onStoreUrl, url); };
    auto* createButton = new Loom::Button("Create Empty Store…", Keel::forwardingTo(onCreateStore));
    Loom::Row{Loom::stretched(_storePathControl), createButton}.margins({8, 11, 9, 11}).attachTo(this);
}

} // namespace OrvSetup
