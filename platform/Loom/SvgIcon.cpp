/*
 * Draws an SVG file into square pixmaps on demand. Both svgIcon() functions wrap a path and an
 * optional tint in an icon engine; paint() converts the size to device pixels and asks pixmap(),
 * which calls render() only when QPixmapCache has no match.
 */
#include "SvgIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <optional>

namespace Loom {
namespace {

class SvgIconEngine final : public QIconEngine {
public:
    SvgIconEngine(QString path, std::optional<Color> tint)
        : _path(std::move(path))
        , _tint(tint)
    {}

    QIconEngine* clone() const override { return new SvgIconEngine(_path, _tint); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {32, 32}, {64, 64}, {128, 128}};
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // At a device pixel ratio of 2, a 16 by 16 rectangle gets a pixmap of 32 by 32, which
        // keeps it sharp.
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = actualSize(size, mode, state).width();
        const QColor color = maskColor(mode);
        // The key must hold everything that changes the picture. The tint flag parts an icon
        // tinted opaque black from an untinted one, whose mask colour is the same.
        const QString key = _path + QString::asprintf(":%d:%d:%x", side, _tint.has_value(), color.rgba());
        QPixmap pixmap;
        // A side of 0 gives a null pixmap and never reaches the cache.
        if (side > 0 && !QPixmapCache::find(key, &pixmap)) {
            pixmap = render(side, color);
            QPixmapCache::insert(key, pixmap);
        }
        return pixmap;
    }

private:
    /// The colour of a tinted icon. Of an icon in its own colours only the opacity counts.
    QColor maskColor(QIcon::Mode mode) const
    {
        if (!_tint)
            return QColor(0, 0, 0, mode == QIcon::Disabled ? 110 : 255);
        if (mode == QIcon::Disabled)
            return Colors::disabledText();
        return mode == QIcon::Selected ? Colors::selectedText() : *_tint;
    }

    QPixmap render(int side, const QColor& color) const
    {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and leftover alpha would show through the mask.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QSvgRenderer(_path).render(&painter);
        // SourceIn paints the colour where the drawing is opaque. DestinationIn keeps the drawing
        // and scales its opacity by the colour's alpha: 255 changes nothing, 110 leaves about 43
        // percent.
        painter.setCompositionMode(_tint ? QPainter::CompositionMode_SourceIn
                                         : QPainter::CompositionMode_DestinationIn);
        painter.fillRect(image.rect(), color);
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }

    QString _path;
    std::optional<Color> _tint;
};

} // namespace

QIcon svgIcon(const QString& path)
{
    return QIcon(new SvgIconEngine(path, std::nullopt));
}

QIcon svgIcon(const QString& path, const Color& tint)
{
    return QIcon(new SvgIconEngine(path, tint));
}

} // namespace Loom
