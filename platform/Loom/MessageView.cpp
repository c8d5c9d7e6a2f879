/*
 * Shows an icon above a wrapping text, centred between two equal stretches. setConfiguration()
 * fills both widgets, also for the constructor; MessageVC only keeps a configuration until
 * loadView() makes the view.
 */
#include "MessageView.h"

#include "ImageView.h"
#include "Label.h"
#include "Layout.h"

namespace Loom {

MessageView::MessageView(Configuration configuration)
    : _imageView(new ImageView({}, 40))
    , _label(Label::wrapping({}, Fonts::body(15)))
{
    _label->setAlignment(Qt::AlignCenter);
    _label->setTextColor(Colors::secondaryLabel());
    // The label is not wrapped in aligned(), so it gets the full width to wrap in and centres its
    // text itself.
    Column{stretch(), aligned(_imageView, Qt::AlignHCenter), _label, stretch()}
        .spacing(12)
        .margins(layoutMargin)
        .attachTo(this);
    setConfiguration(std::move(configuration));
}

void MessageView::setConfiguration(Configuration configuration)
{
    _configuration = std::move(configuration);
    _label->setText(_configuration.text);
    // A symbol wins over an image when both are given.
    _imageView->setImage(_configuration.symbol ? _configuration.symbol.icon(Colors::disabledText())
                                               : _configuration.image);
    // A hidden widget takes no room in the layout, so a text alone is truly centred.
    _imageView->setHidden(_imageView->image().isNull());
}

MessageVC::MessageVC(Configuration configuration)
    : _configuration(std::move(configuration))
{}

void MessageVC::loadView()
{
    setView(new MessageView(_configuration));
}

} // namespace Loom
