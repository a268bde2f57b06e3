// The board's side of the widget kit: its lengths, fonts and rounded outlines
// come from the board's own size singleton and drawing helpers.
#include "widgets/kit/KitHost.h"

#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"

namespace KitHost {

int size(int designPixels)
{
    return SizeControl::getInstance()->getNewSize(designPixels);
}

QFont font(int designPixels)
{
    const SizeControl *sizes = SizeControl::getInstance();
    switch (designPixels) {
    case 10:
        return sizes->font10;
    case 12:
        return sizes->font12;
    case 16:
        return sizes->font16;
    case 18:
        return sizes->font18;
    case 20:
        return sizes->font20;
    default:
        return sizes->font14;
    }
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
