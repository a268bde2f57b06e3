/*
 * Turns design lengths into screen pixels through one shared ratio; FullSize has to be stored and
 * initSizeRadio() called before lengths are asked for, or they come out unscaled.
 */
#include "CommonUITool.h"

#include "geometry/RoundedRectPaths.h"

#include <cmath>

namespace LibMagnifier {

QSize CommonUITool::FullSize;
double CommonUITool::mSizeRadio = 1.0;

void CommonUITool::initSizeRadio()
{
    mSizeRadio = FullSize.width() / 1920.0;
    if (mSizeRadio < 0.0)
        mSizeRadio = 1.0;
}

int CommonUITool::GetNewSize(int n)
{
    // On a 1280-pixel-wide screen the ratio is 0.667, so 8 gives 5.33 and is cut to 5.
    return int(n * mSizeRadio);
}

QSize CommonUITool::GetNewSize(int width, int height)
{
    return QSize(GetNewSize(width), GetNewSize(height));
}

QFont CommonUITool::GetFont()
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    const int screenWidth = FullSize.width();
    font.setPixelSize(screenWidth <= 1920 ? 12 : screenWidth <= 3999 ? 16 : 18);
    return font;
}

bool CommonUITool::IsEqualZero(double value)
{
    return std::abs(value) < 1e-6;
}

void CommonUITool::GetRadiusRectPath(QPainterPath &path, int radius, int left, int top, int right, int bottom)
{
    BoardGeometry::GetRadiusRectPath(path, radius, left, top, right, bottom);
}

} // namespace LibMagnifier
