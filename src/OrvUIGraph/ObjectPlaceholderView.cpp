/*
 * Builds a centred message with two buttons below it, and reports their clicks as signals without
 * touching any data. The buttons sit in a row whose needed width is measured once, at
 * construction. Each resize compares the new width with that measure and turns the row into a
 * column or back.
 */
#include "ObjectPlaceholderView.h"

#include "ObjectGraphRequest.h"

#include <Loom/Button.h>
#include <Loom/Label.h>
#include <Loom/Layout.h>

#include <QResizeEvent>

namespace OrvUIGraph {

namespace {

constexpr int margin = 10;

Loom::Button* makeButton(const QString& title, Loom::Symbol symbol, Loom::Button::Action action)
{
    auto* button = new Loom::Button(title, symbol.icon(Loom::Colors::systemBlue()), std::move(action));
    button->setControlSize(Loom::Button::ControlSize::Large);
    return button;
}

} // namespace

ObjectPlaceholderView::ObjectPlaceholderView(const ObjectGraphToOneRelationshipRequest& request)
    : View({.backgroundColor = Loom::Colors::controlBackground()})
{
    namespace Colors = Loom::Colors;
    namespace Fonts = Loom::Fonts;
    using Loom::aligned;
    using Loom::Column;
    using Loom::Label;
    using Loom::Row;
    using Loom::space;
    using Loom::stretch;
    using Loom::TextStyle;
    // The text is fixed here and the request is not kept, so another relationship needs a new
    // view.
    auto* label = Label::wrapping(QString("No %1 assigned to object of entity %2.")
                                      .arg(request.relationship()->name(), request.destinationEntity()->name()),
                                  Fonts::textStyle(TextStyle::Title2));
    label->setTextColor(Colors::secondaryLabel());
    label->setAlignment(Qt::AlignCenter);

    auto* buttons = new QWidget;
    _buttons = Row{
        makeButton("Create Object", "plus.circle.fill", [this] { Q_EMIT createRequested(); }),
        makeButton("Select…", "filemenu.and.selection", [this] {
            Q_EMIT selectRequested();
        })}.attachTo(buttons);
    // Measured while the buttons are still side by side; once stacked, the hint would be that of
    // the column. A row of 200 with margins of 10 gives 220.
    _widthForRow = _buttons->sizeHint().width() + 2 * margin;

    Column{stretch(), label, space(20), aligned(buttons, Qt::AlignHCenter), stretch()}
        .spacing(0)
        .margins(margin)
        .attachTo(this);
}

void ObjectPlaceholderView::resizeEvent(QResizeEvent* event)
{
    // With 220 needed, a width of 219 stacks the buttons and 220 keeps them in a row.
    _buttons->setDirection(event->size().width() < _widthForRow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

QSize ObjectPlaceholderView::minimumSizeHint() const
{
    // The layout would insist on the width of the row, and the buttons would never be stacked.
    return {0, 0};
}

} // namespace OrvUIGraph
