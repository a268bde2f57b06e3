#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// Screen-relative sizes of the board. Every length is designed for a screen
// 1920 pixels wide; one ratio (screen width / 1920) scales widths and heights
// alike. Filled by the board's Init from the full-screen size.
class SizeControl
{
public:
    static SizeControl *getInstance();

    void InitSize(QSize const &fullSize);

    // Design pixels to screen pixels, halves rounded away from zero.
    int getNewSize(int length) const;
    QSize getNewSize(int width, int height) const;
    QSize getNewSize(QSize const &size) const;

    int Margin10() const { return m_margin10; }
    int Margin20() const { return m_margin20; }
    int Margin30() const { return m_margin30; }

    void setMediaFilePath(QString const &path);

    // Prepared fonts, read directly by the board's widgets.
    QFont font16;
    QFont font14;
    QFont font12;
    QFont font10;
    QFont font18;
    QFont font20;
    // Media folder of the courseware that is open.
    QString mediaFilePath;

private:
    SizeControl() = default;
    SizeControl(SizeControl const &) = delete;
    SizeControl &operator=(SizeControl const &) = delete;

    int scaled(int length) const;

    double m_ratio = 1.0;
    int m_margin10 = 10;
    int m_margin20 = 20;
    int m_margin30 = 30;
};
