// The magnifier's side of the widget kit: lengths and fonts from its own
// sizing, outlines from the shared rounded-path helpers.
#include "widgets/kit/KitHost.h"

#include "CommonUITool.h"
#include "geometry/RoundedRectPaths.h"

using LibMagnifier::CommonUITool;

namespace KitHost {

int size(int designPixels)
{
    return CommonUITool::GetNewSize(designPixels);
}

QFont font(int designPixels)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(CommonUITool::GetNewSize(designPixels));
    return font;
}

void appendRoundedRect(QPainterPath &path, int radius, int left, int top, int right, int bottom)
{
    CommonUITool::GetRadiusRectPath(path, radius, left, top, right, bottom);
}

void appendRoundedRect(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight, int left,
                       int top, int right, int bottom)
{
    BoardGeometry::GetRadiusRectPath(path, topLeft, bottomLeft, topRight, bottomRight, left, top, right, bottom);
}

} // namespace KitHost
