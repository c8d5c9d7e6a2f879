#pragma once

#include "Button.h"
#include "FilePanel.h"

#include <vector>

namespace Loom {

/// A button that shows where a file is, as a trail of its last folders. A click opens a file dialog to choose another,
/// and one can be dropped on it.
class PathControl : public Button {
    Q_OBJECT

public:
    /// One component of the path.
    struct Item {
        QString title;
        QIcon image;

        bool operator==(const Item& other) const
        {
            return title == other.title && image.cacheKey() == other.image.cacheKey();
        }
    };

    PathControl();

    /// The dialog that a click opens. It starts at the file shown.
    OpenPanel openPanel;
    /// From the outermost folder down to the file, whose image the button shows.
    const std::vector<Item>& pathItems() const { return _items; }
    void setPathItems(std::vector<Item> items);

Q_SIGNALS:
    /// With the chosen or dropped file. The control goes on showing its items.
    void urlChosen(const QUrl& file);

private:
    QStringList titles() const;
    QString path() const;
    void chooseFile();

    std::vector<Item> _items;
};

} // namespace Loom
