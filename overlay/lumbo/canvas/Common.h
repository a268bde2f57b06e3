#pragma once

#include <QFont>
#include <QSize>

// The overlay's screen scale and font, one per process. Design lengths are
// for a 1920-pixel-wide screen; narrower screens keep the design size.
class Common
{
public:
    static Common *getInstance();

    void InitSize(QSize const &screen);
    double ratio() const { return mRatio; }
    QSize getDeskSize() const { return mDeskSize; }

    // n x ratio, rounded half away from zero.
    int getNewSize(int n) const;
    QSize getNewSize(int w, int h) const;
    QSize getNewSize(QSize const &size) const;

    QFont getFont() const { return mFont; }
    void setFont(QFont const &font) { mFont = font; }
    // The application's default font at px x ratio pixels, truncated.
    QFont getFont(int px) const;

private:
    Common();

    double mRatio = 1.0;
    QSize mDeskSize{-1, -1};
    QFont mFont;
};
