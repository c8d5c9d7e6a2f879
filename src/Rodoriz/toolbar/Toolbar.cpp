/*
 * Builds flat toolbars of one height, and the one that shows the application's title. ToolbarView
 * sets the background, name and height, and a subclass then passes its row to setItems in its own
 * constructor, as Toolbar does.
 */
#include "Toolbar.h"

#include <Loom/Label.h>
#include <Loom/Separator.h>

namespace Rodoriz {

namespace Colors = Loom::Colors;
namespace Fonts = Loom::Fonts;
using Loom::Box;
using Loom::Column;
using Loom::identifierPrefix;
using Loom::Label;
using Loom::Row;
using Loom::Separator;
using Loom::stretch;
using Loom::stretched;
using Loom::systemSpacing;

namespace {

constexpr int toolbarHeight = 44;

class TitleItem final : public Label {
public:
    TitleItem()
        : Label("Orvel", titleFont())
    {
        setObjectName(identifierPrefix + ".orv.app.wc.toolbar.titleitem");
    }

private:
    static QFont titleFont()
    {
        QFont font = Fonts::body(15);
        font.setWeight(QFont::DemiBold);
        return font;
    }
};

} // namespace

ToolbarView::ToolbarView(const QString& identifier)
    : View({Colors::windowBackground()})
{
    setObjectName(identifier);
    setFixedHeight(toolbarHeight);
}

void ToolbarView::setItems(const Box& items)
{
    // The row takes the height that the separator leaves, so the hairline lies within the 44
    // pixels, below the items.
    Column{stretched(items), new Separator}.spacing(0).attachTo(this);
}

Toolbar::Toolbar()
    : ToolbarView(identifierPrefix + ".orv.app.wc.toolbar")
{
    // The stretch takes the spare width, which keeps the title at the leading edge.
    setItems(Row{new TitleItem, stretch()}.margins({2 * systemSpacing, 0, 2 * systemSpacing, 0}));
}

} // namespace Rodoriz
