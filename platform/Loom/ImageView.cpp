/*
 * Paints an icon into a fixed square, greyed by QIcon's Disabled mode while the widget is
 * disabled; a new image only repaints, while a new side changes the layout.
 */
#include "ImageView.h"

#include <QPainter>

namespace Loom {

ImageView::ImageView(QIcon image, int side)
    : _image(std::move(image))
{
    setImageSize(side);
}

void ImageView::setImage(QIcon image)
{
    _image = std::move(image);
    update();
}

void ImageView::setImageSize(int side)
{
    setFixedSize(side, side);
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    _image.paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

} // namespace Loom
