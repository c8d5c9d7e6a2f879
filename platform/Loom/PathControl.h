#pragma once

#include "Button.h"
#include "FilePanel.h"

namespace Loom {

/// A button that shows where a file is, as a trail of its last folders, and opens a file dialog to choose another.
class PathControl : public Button {
public:
    PathControl();

    /// The dialog that a click opens. It starts at the file shown.
    OpenPanel openPanel;
    /// With the chosen file, which the control then shows.
    std::function<void(const QUrl&)> onUrl;

    const std::optional<QUrl>& url() const { return _url; }
    void setUrl(std::optional<QUrl> url);

    /// The title while there is no file; "Choose…" unless set.
    void setPlaceholder(const QString& placeholder);

private:
    void chooseFile();

    std::optional<QUrl> _url;
    QString _placeholder;
};

} // namespace Loom
