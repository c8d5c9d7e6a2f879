#pragma once

#include "Symbol.h"

#include <QWidget>

namespace Loom {

/// Shows an icon in a square of a fixed size. For a tinted symbol give it `symbol.icon(tint)`.
class ImageView : public QWidget {
public:
    explicit ImageView(QIcon image = {}, int side = mediumSymbolSize);

    const QIcon& image() const { return _image; }
    void setImage(QIcon image);
    void setImageSize(int side);

    virtual void prepareForReuse() {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon _image;
};

} // namespace Loom
