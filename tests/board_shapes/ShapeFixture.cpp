/*
 * Prepares board items for the shape tests: gives them an element, paints them to an image and
 * sets the board's layout size. A test usually attaches an element first, since the item's data
 * and drawing are then read back. ScreenWidth changes the shared SizeControl instance, so its
 * effect reaches every item until the guard ends.
 */
#include "ShapeFixture.h"

#include "BoardTestHelpers.h"
#include "ItemPictures.h"
#include "canvas/ElementTool.h"
#include "canvas/SizeControl.h"

namespace ShapeFixture {

void attachDefaultElement(BaseGraphicsItem *item)
{
    // The unique_ptr takes over the raw pointer from FillDefaultElementData, and the item then
    // owns the element.
    item->adoptElementData(std::unique_ptr<PPTElement>(ElementTool::FillDefaultElementData(item)), true);
}

void attachElement(BaseGraphicsItem *item, const PPTElement &element)
{
    item->adoptElementData(std::make_unique<PPTElement>(element), true);
}

PPTElement shapeElement(const QString &fillColor, const QString &borderColor, double borderWidth)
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

QImage render(QGraphicsItem *item, const QSize &size)
{
    // Once the fill pictures it asked for have arrived.
    return paintedSettled([&] { return TestSupport::renderItem(item, size); });
}

int countPixels(const QImage &image, const QColor &colour, int tolerance, const QRect &area)
{
    return TestSupport::countPixels(image, colour, tolerance, area);
}

ScreenWidth::ScreenWidth(int width)
{
    // The height follows at 16:9 in whole pixels: a width of 1366 gives 768.
    SizeControl::getInstance()->InitSize(QSize(width, width * 9 / 16));
}

ScreenWidth::~ScreenWidth()
{
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
}

} // namespace ShapeFixture
