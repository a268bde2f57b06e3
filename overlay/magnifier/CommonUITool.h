#pragma once

#include <QFont>
#include <QPainterPath>
#include <QSize>

namespace LibMagnifier {

// The magnifier's sizing: lengths are designed for a 1920-pixel-wide screen
// and scaled by the screen width stored when the lens window is built.
class CommonUITool
{
public:
    // mSizeRadio := FullSize.width / 1920; a negative result gives 1.0.
    static void initSizeRadio();

    // n x ratio, truncated toward zero.
    static int GetNewSize(int n);
    static QSize GetNewSize(int width, int height);

    // The buttons' font: "Microsoft YaHei" at 12 pixels up to 1920 pixels of
    // screen width, 16 below 4000 and 18 from 4000 on.
    static QFont GetFont();

    static bool IsEqualZero(double value);

    // Appends a rectangle whose four corners share one radius.
    static void GetRadiusRectPath(QPainterPath &path, int radius, int left, int top, int right, int bottom);

    static QSize FullSize;
    static double mSizeRadio;
};

} // namespace LibMagnifier
