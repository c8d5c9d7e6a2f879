/*
 * Keeps the store's path items and the dialogs' starting folder, and hands them to the view, at
 * once if it is loaded and otherwise in loadView(). A store picked in the view is passed on
 * directly. A new one goes through askForNewStore() and createEmptyStore(), which emits the same
 * signal once the file exists.
 */
#include "StoreConfigurationVC.h"

#include <Loom/Alert.h>
#include <Loom/FilePanel.h>

#include <QSaveFile>

namespace OrvSetup {

void StoreConfigurationVC::setStoreUrlItems(std::vector<StoreItem> items)
{
    _storeUrlItems = std::move(items);
    if (isViewLoaded())
        _storeView->setStoreUrlItems(_storeUrlItems);
}

void StoreConfigurationVC::setFileFolder(const std::optional<QUrl>& folder)
{
    _fileFolder = folder;
    if (isViewLoaded())
        _storeView->setFileFolder(_fileFolder);
}

void StoreConfigurationVC::loadView()
{
    _storeView = setView(new StoreConfigurationView);
    _storeView->setStoreUrlItems(_storeUrlItems);
    _storeView->setFileFolder(_fileFolder);
    connect(_storeView, &StoreConfigurationView::storeUrlChosen, this, &StoreConfigurationVC::storeUrlChosen);
    connect(_storeView, &StoreConfigurationView::createStoreRequested, this, &StoreConfigurationVC::askForNewStore);
}

void StoreConfigurationVC::askForNewStore()
{
    const Loom::SavePanel panel{
        .title = "Create empty Store",
        .location = _fileFolder.value_or(QUrl()),
        .prompt = "Create",
        .nameFieldLabel = "Store File Name",
        .nameFieldStringValue = "store.sqlite",
    };
    // The chooser may be gone by the time the dialog answers. The QPointer is null then, and the
    // answer is dropped.
    panel.beginSheetModal(view(), [chooser = QPointer(this)](const std::optional<QUrl>& url) {
        if (chooser && url)
            chooser->createEmptyStore(*url);
    });
}

void StoreConfigurationVC::createEmptyStore(const QUrl& url)
{
    // An existing file is replaced, not truncated: some window or application may have it open.
    QSaveFile file(url.toLocalFile());
    // Nothing is written between the two calls, so the new file has zero bytes, which SQLite opens
    // as an empty database. If either call fails, a file already there stays as it was.
    if (file.open(QIODevice::WriteOnly) && file.commit()) {
        Q_EMIT storeUrlChosen(url);
        return;
    }
    Loom::Alert::critical("Unable to create the store", file.fileName() + ": " + file.errorString())
        .beginSheetModal(view());
}

} // namespace OrvSetup
