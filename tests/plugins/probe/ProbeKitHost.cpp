// The probe's kit host doubles every design length, so a test sees that the
// kit in this plug-in asks this host and no other.
#include "widgets/kit/KitHost.h"

namespace KitHost {

int size(int designPixels)
{
    return 2 * designPixels;
}

QFont font(int designPixels)
{
    QFont font;
    font.setPixelSize(size(designPixels));
    return font;
}

void appendRoundedRect(QPainterPath &path, int radius, int left, int top, int right, int bottom)
{
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), radius, radius);
}

void appendRoundedRect(QPainterPath &path, int topLeft, int, int, int, int left, int top, int right, int bottom)
{
    appendRoundedRect(path, topLeft, left, top, right, bottom);
}

} // namespace KitHost
