#include "SizeControl.h"

#include <QDebug>

namespace {
constexpr double DesignWidth = 1920.0;
const char *const FontFamily = "Microsoft YaHei";

// Screens up to 2000 pixels wide are class 1, up to 4000 class 2, wider ones
// class 3.
int sizeClassOf(int width)
{
    if (width <= 2000)
        return 1;
    if (width <= 4000)
        return 2;
    return 3;
}

// The standard font's pixel size by size class; not scaled by the ratio.
int standardFontPixels(int sizeClass)
{
    switch (sizeClass) {
    case 2:
        return 22;
    case 3:
        return 26;
    default:
        return 14;
    }
}
} // namespace

SizeControl *SizeControl::getInstance()
{
    static SizeControl instance;
    return &instance;
}

void SizeControl::InitSize(QSize const &screen)
{
    mRatio = screen.width() / DesignWidth;
    mFontFamily = FontFamily;
    qDebug() << "size radio" << mRatio;
    // An invalid size gives a negative ratio; a width of 0 keeps the ratio 0.
    if (mRatio < 0.0)
        mRatio = 1.0;
    mSizeClass = sizeClassOf(screen.width());
    mStandardFont = QFont(mFontFamily);
    mStandardFont.setPixelSize(standardFontPixels(mSizeClass));
}

int SizeControl::getNewSize(int length) const
{
    return static_cast<int>(length * mRatio);
}
