/*
 * Holds one screen ratio and the margins and fonts derived from it. InitSize has to run before the
 * values fit the screen: until then the ratio is 1 and the fonts are plain default ones. Later
 * calls recompute everything, but sizes already handed out stay as they were.
 */
#include "canvas/SizeControl.h"

#include <QDebug>
#include <cmath>

namespace {
constexpr double DesignWidth = 1920.0;
const char *const BoardFontFamily = "Microsoft YaHei";

QFont boardFont(int designPixels, double ratio)
{
    QFont font(BoardFontFamily);
    // A pixel size of 0 is rejected by QFont, which then keeps its default.
    font.setPixelSize(static_cast<int>(designPixels * ratio));
    return font;
}
} // namespace

SizeControl *SizeControl::getInstance()
{
    static SizeControl instance;
    return &instance;
}

void SizeControl::InitSize(QSize const &fullSize)
{
    m_ratio = fullSize.width() / DesignWidth;
    qDebug() << "size radio" << m_ratio;
    // A default QSize is -1 wide and lands here; design sizes are then used unscaled, fonts
    // included, as they are built afterwards.
    if (m_ratio < 0) {
        m_ratio = 1.0;
        m_margin10 = 10;
        m_margin20 = 20;
        m_margin30 = 30;
    } else {
        // Margins are cut down, not rounded: at 1280 wide the first is 6, while getNewSize(10)
        // gives 7.
        m_margin10 = static_cast<int>(10.0 * m_ratio);
        m_margin20 = static_cast<int>(20.0 * m_ratio);
        m_margin30 = static_cast<int>(30.0 * m_ratio);
    }
    font14 = boardFont(14, m_ratio);
    font10 = boardFont(10, m_ratio);
    font12 = boardFont(12, m_ratio);
    font16 = boardFont(16, m_ratio);
    font20 = boardFont(20, m_ratio);
    font18 = boardFont(18, m_ratio);
}

int SizeControl::scaled(int length) const
{
    // std::round rounds halves away from zero, for negative lengths too.
    return static_cast<int>(std::round(length * m_ratio));
}

int SizeControl::getNewSize(int length) const
{
    return scaled(length);
}

QSize SizeControl::getNewSize(int width, int height) const
{
    return QSize(scaled(width), scaled(height));
}

QSize SizeControl::getNewSize(QSize const &size) const
{
    return getNewSize(size.width(), size.height());
}

void SizeControl::setMediaFilePath(QString const &path)
{
    mediaFilePath = path;
}
