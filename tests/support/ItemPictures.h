#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

class QGraphicsItem;

namespace TestSupport {

// The item painted alone (with its children) into an image of the given size
// on the given background; scene coordinates map 1:1 onto the image. The item
// stays owned by the caller.
QImage renderItem(QGraphicsItem *item, const QSize &size, const QColor &background = Qt::white);

// Pixels at least half opaque whose red, green and blue each lie within
// tolerance of colour, in area (the whole image when area is null).
int countPixels(const QImage &image, const QColor &colour, int tolerance = 8, const QRect &area = QRect());

} // namespace TestSupport
