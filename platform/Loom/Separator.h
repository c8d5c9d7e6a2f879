#pragma once

#include "View.h"

namespace Loom {

/// A line. The orientation is the direction in which it runs: Qt::Horizontal parts what is above from what is below.
class Separator : public View {
public:
    explicit Separator(Qt::Orientation orientation = Qt::Horizontal, int thickness = 1,
                       const Color& color = Colors::separator());
};

} // namespace Loom
