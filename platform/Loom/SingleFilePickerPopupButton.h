#pragma once

#include "PopUpButton.h"

#include <QUrl>

namespace Loom {

struct FilePickerConfiguration {
    std::optional<QUrl> file;
};

/// A pop-up button that shows a file's name, or "None", and offers "Choose…" to pick another.
class SingleFilePickerPopupButton : public PopUpButton {
    Q_OBJECT

public:
    SingleFilePickerPopupButton();

    const FilePickerConfiguration& configuration() const { return _configuration; }
    void setConfiguration(FilePickerConfiguration configuration);

Q_SIGNALS:
    /// With the chosen file, which the button then shows, or with nothing when the user cancels.
    void fileChosen(const std::optional<QUrl>& file);

private:
    void chooseFile();

    FilePickerConfiguration _configuration;
};

} // namespace Loom
