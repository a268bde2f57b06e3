// The nested board's side of the widget kit: lengths from the nested size
// singleton (truncating), fonts and rounded outlines from the nested helpers.
#include "widgets/kit/KitHost.h"

#include "CommonUITool.h"

namespace KitHost {

int size(int designPixels)
{
    return CommonUITool::GetNewSize(designPixels);
}

QFont font(int designPixels)
{
    return CommonUITool::getFont(designPixels);
}

void appendRoundedRect(QPainterPath &path, int radius, int left, int top, int right, int bottom)
{
    CommonUITool::GetRadiusRectPath(path, radius, left, top, right, bottom);
}

void appendRoundedRect(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight, int left,
                       int top, int right, int bottom)
{
    CommonUITool::GetRadiusRectPath(path, topLeft, bottomLeft, topRight, bottomRight, left, top, right, bottom);
}

} // namespace KitHost
