/*
 * Rebuilds the button's menu whenever the configuration is set: the first item stands for the
 * current file and the last opens a panel, whose answer comes back through setConfiguration().
 */
#include "SingleFilePickerPopupButton.h"

#include "FilePanel.h"
#include "PlainText.h"

namespace Loom {

SingleFilePickerPopupButton::SingleFilePickerPopupButton()
{
    setElideMode(Qt::ElideMiddle);
    setMinimumWidth(160);
    setConfiguration({});
}

void SingleFilePickerPopupButton::setConfiguration(FilePickerConfiguration configuration)
{
    _configuration = std::move(configuration);
    const auto& file = _configuration.file;
    removeAllItems();
    addItem(file ? std::make_unique<MenuItem>(file->fileName(), Symbol("doc").icon())
                 : std::make_unique<MenuItem>("None"));
    addItem(MenuItem::separator());
    addItem(std::make_unique<MenuItem>("Choose…", [this] { chooseFile(); }));
    selectItem(0);
    setToolTip(file ? plainToolTip(file->toDisplayString(QUrl::PreferLocalFile)) : QString());
}

void SingleFilePickerPopupButton::chooseFile()
{
    // Keeps the file's name showing, not "Choose…", while the panel is up and after a cancel.
    selectItem(0);
    OpenPanel{.location = _configuration.file.value_or(QUrl())}.beginSheetModal(
        this, [this](const std::optional<QUrl>& file) {
            // The button is updated before the signal, so a slot already reads the new
            // configuration().
            if (file)
                setConfiguration({file});
            Q_EMIT fileChosen(file);
        });
}

} // namespace Loom
