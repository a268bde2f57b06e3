#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// Screen-relative sizes of the nested board. Every length is designed for a
// screen 1920 pixels wide; the ratio converts it to the real screen, and the
// size class picks the standard font. Filled when the nested window is built;
// until then the ratio is 1.0.
class SizeControl
{
public:
    static SizeControl *getInstance();

    void InitSize(QSize const &screen);

    // Design pixels to screen pixels, truncated toward zero.
    int getNewSize(int length) const;

    double ratio() const { return mRatio; }
    // 1, 2 or 3 by screen width; 0 before InitSize.
    int sizeClass() const { return mSizeClass; }
    QFont const &standardFont() const { return mStandardFont; }
    QString const &fontFamily() const { return mFontFamily; }

private:
    SizeControl() = default;
    SizeControl(SizeControl const &) = delete;
    SizeControl &operator=(SizeControl const &) = delete;

    int mSizeClass = 0;
    QFont mStandardFont;
    QString mFontFamily;
    double mRatio = 1.0;
};
