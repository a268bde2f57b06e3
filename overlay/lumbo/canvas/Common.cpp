/*
 * Holds one screen ratio for the whole process and turns design lengths and font sizes into screen
 * pixels with it; until InitSize runs, the ratio is 1.0 and lengths come back unchanged.
 */
#include "Common.h"
#include "LumboConstants.h"

#include <cmath>

Common::Common()
{
    mFont.setFamily(Lumbo::DefaultFontFamily);
    mFont.setPixelSize(Lumbo::DefaultFontPixelSize);
}

Common *Common::getInstance()
{
    static Common instance;
    return &instance;
}

void Common::InitSize(QSize const &screen)
{
    mDeskSize = screen;
    // A screen 2560 pixels wide gives 2560 / 1920 = 1.333, so getNewSize(100) returns 133.
    mRatio = screen.width() < Lumbo::DesignWidth ? 1.0 : screen.width() / double(Lumbo::DesignWidth);
}

int Common::getNewSize(int n) const
{
    return static_cast<int>(std::round(n * mRatio));
}

QSize Common::getNewSize(int w, int h) const
{
    return QSize(getNewSize(w), getNewSize(h));
}

QSize Common::getNewSize(QSize const &size) const
{
    return getNewSize(size.width(), size.height());
}

QFont Common::getFont(int px) const
{
    QFont font;
    font.setPixelSize(static_cast<int>(px * mRatio));
    return font;
}
