#pragma once

#include "canvas/BaseGraphicsItem.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <memory>

class QGraphicsItem;

namespace ShapeFixture {

using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;

// Gives a drawn item the default element of its kind and applies it.
void attachDefaultElement(BaseGraphicsItem *item);
// Gives an item its own copy of element and applies it.
void attachElement(BaseGraphicsItem *item, const PPTElement &element);
// A closed-shape element with the given fill and border.
PPTElement shapeElement(const QString &fillColor, const QString &borderColor, double borderWidth);

// The item painted alone on white into an image of the given size (scene
// coordinates map 1:1 onto the image). The item stays owned by the caller.
QImage render(QGraphicsItem *item, const QSize &size);
// Pixels of colour within tolerance in the image.
int countPixels(const QImage &image, const QColor &colour, int tolerance = 8, const QRect &area = QRect());

// The screen width the board is laid out for, restored when the guard ends.
class ScreenWidth
{
public:
    explicit ScreenWidth(int width);
    ~ScreenWidth();
};

} // namespace ShapeFixture
