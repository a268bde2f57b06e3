/*
 * Draws a graphics item into an image through a temporary scene, and counts the pixels of an image
 * that come close to a colour, so that a test can check what was painted.
 */
#include "ItemPictures.h"

#include <QGraphicsScene>
#include <QPainter>

namespace TestSupport {

QImage renderItem(QGraphicsItem *item, const QSize &size, const QColor &background)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QGraphicsScene scene(QRectF(QPointF(0, 0), size));
    scene.addItem(item);
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), size), scene.sceneRect());
    }
    // A scene deletes the items it still holds when it is destroyed; removing this one leaves it
    // with the caller.
    scene.removeItem(item);
    return image;
}

int countPixels(const QImage &image, const QColor &colour, int tolerance, const QRect &area)
{
    // An area wholly outside the image leaves nothing to scan and counts 0.
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() >= 128 && qAbs(c.red() - colour.red()) <= tolerance &&
                qAbs(c.green() - colour.green()) <= tolerance && qAbs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace TestSupport
