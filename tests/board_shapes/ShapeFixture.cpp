#include "ShapeFixture.h"

#include "ElementTool.h"
#include "SizeControl.h"

#include <QGraphicsScene>
#include <QPainter>

namespace ShapeFixture {

void attachDefaultElement(BaseGraphicsItem* item)
{
    item->adoptElementData(std::unique_ptr<PPTElement>(ElementTool::FillDefaultElementData(item)), true);
}

void attachElement(BaseGraphicsItem* item, const PPTElement& element)
{
    item->adoptElementData(std::make_unique<PPTElement>(element), true);
}

PPTElement shapeElement(const QString& fillColor, const QString& borderColor, double borderWidth)
{
    PPTElement element;
    element.type = QStringLiteral("rectangle");
    element.shape.fill.isWorking = true;
    element.shape.fill.type = QStringLiteral("solid");
    element.shape.fill.color = fillColor;
    element.shape.outline.style = QStringLiteral("solid");
    element.shape.outline.width = borderWidth;
    element.shape.outline.brush.color = borderColor;
    return element;
}

QImage render(QGraphicsItem* item, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QGraphicsScene scene(QRectF(QPointF(0, 0), size));
    scene.addItem(item);
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), size), scene.sceneRect());
    }
    scene.removeItem(item);
    return image;
}

int countPixels(const QImage& image, const QColor& colour, int tolerance, const QRect& area)
{
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance
                && qAbs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

ScreenWidth::ScreenWidth(int width)
{
    SizeControl::getInstance()->InitSize(QSize(width, width * 9 / 16));
}

ScreenWidth::~ScreenWidth()
{
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
}

}
