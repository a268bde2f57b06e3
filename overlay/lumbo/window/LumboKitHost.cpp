// The overlay board's side of the widget kit: lengths and fonts from its own
// Common, outlines from the shared rounded-path helpers.
#include "widgets/kit/KitHost.h"

#include "Common.h"
#include "geometry/RoundedRectPaths.h"

namespace KitHost {

int size(int designPixels)
{
    return Common::getInstance()->getNewSize(designPixels);
}

QFont font(int designPixels)
{
    return Common::getInstance()->getFont(designPixels);
}

void appendRoundedRect(QPainterPath &path, int radius, int left, int top, int right, int bottom)
{
    BoardGeometry::GetRadiusRectPath(path, radius, left, top, right, bottom);
}

void appendRoundedRect(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight, int left,
                       int top, int right, int bottom)
{
    BoardGeometry::GetRadiusRectPath(path, topLeft, bottomLeft, topRight, bottomRight, left, top, right, bottom);
}

} // namespace KitHost
