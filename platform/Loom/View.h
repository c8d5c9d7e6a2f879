#pragma once

#include "Color.h"

#include <QWidget>

namespace Loom {

struct BackgroundConfiguration {
    Color backgroundColor;
    int cornerRadius = 0;
    /// Of a hairline around the view.
    Color borderColor;
};

/// A widget with an optional background that follows the appearance.
class View : public QWidget {
public:
    View() = default;
    explicit View(BackgroundConfiguration configuration);

    const BackgroundConfiguration& backgroundConfiguration() const { return _background; }
    void setBackgroundConfiguration(BackgroundConfiguration configuration);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BackgroundConfiguration _background;
};

} // namespace Loom
