/*
 * Paints a tint behind a row that has errors or a changed value, and nothing otherwise; the
 * setters ask for a repaint only when their flag flips.
 */
#include "ItemView.h"

#include <OrvKitUI/StateColors.h>

#include <QPainter>

namespace OrvUIObject {

void ItemView::BackgroundView::setHasErrors(bool hasErrors)
{
    if (std::exchange(_hasErrors, hasErrors) != hasErrors)
        update();
}

void ItemView::BackgroundView::setHasValueChange(bool hasValueChange)
{
    if (std::exchange(_hasValueChange, hasValueChange) != hasValueChange)
        update();
}

void ItemView::BackgroundView::paintEvent(QPaintEvent*)
{
    if (!_hasErrors && !_hasValueChange)
        return;
    const Loom::Color color =
        _hasErrors ? Loom::Colors::systemRed().withAlpha(0.1) : OrvKitUI::backgroundColor(OrvKit::State::Updated);
    // The colour is resolved anew at each paint, so none is kept.
    QPainter(this).fillRect(rect(), color.resolved());
}

} // namespace OrvUIObject
