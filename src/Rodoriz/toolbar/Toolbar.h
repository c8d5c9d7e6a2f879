#pragma once

#include <Loom/ItemIdentifier.h>
#include <Loom/Layout.h>
#include <Loom/View.h>

namespace Rodoriz {

/// What the toolbars of a main window have in common: a flat row of one height above a hairline.
class ToolbarView : public Loom::View {
protected:
    explicit ToolbarView(const QString& identifier);

    void setItems(const Loom::Box& items);
};

/// The toolbar above the projects picker, whose only item is the application's title.
class Toolbar final : public ToolbarView {
public:
    Toolbar();
};

} // namespace Rodoriz
