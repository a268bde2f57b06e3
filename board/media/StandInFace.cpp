#include "media/StandInFace.h"

#include "media/MediaConstants.h"
#include "media/MediaTimeText.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// The faces' lengths: design pixels times the screen's width over 1920, at
// least one pixel.
struct Design
{
    double ratio;
    double operator()(double px) const { return std::max(1.0, px * ratio); }
};

Design design()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return Design{(screen ? screen->size().width() : 1920) / 1920.0};
}

void picture(QPainter *painter, const char *path, const QRectF &place)
{
    painter->drawPixmap(place, QPixmap(QLatin1String(path)), QRectF());
}

// A square of side side centred on centre, on whole pixels as a centred
// face item stands.
QRectF centred(const QPointF &centre, double side)
{
    return QRectF(std::round(centre.x() - side / 2), std::round(centre.y() - side / 2), side, side);
}

// The video face's bar, a row of the box's width at its bottom: the play
// icon, the progress slider filling what the others leave, the time text
// and three icons.
struct VideoBar
{
    QRectF row;
    QRectF playIcon;
    QRectF groove;
    QRectF handle;
    QRectF time;
    QString timeText;
    QFont font;
    QRectF screenShot;
    QRectF volume;
    QRectF fullScreen;
    double grooveRadius = 0;
};

VideoBar videoBar(const QRectF &box, const Design &vw)
{
    VideoBar bar;
    // The bar's bottom margin is vw(0), which the floor makes one pixel.
    bar.row = QRectF(box.left(), box.bottom() - vw(0) - vw(40), box.width(), vw(40));
    const double middle = bar.row.center().y();
    const double icon = vw(28);
    const auto iconAt = [middle, icon](double x) { return QRectF(x, std::round(middle - icon / 2), icon, icon); };
    bar.font = QGuiApplication::font();
    bar.font.setPixelSize(int(vw(14)));
    bar.timeText = MediaTimeText::fromSeconds(0) + QLatin1Char('/') + MediaTimeText::fromSeconds(0);
    const double textWidth = std::ceil(QFontMetricsF(bar.font).horizontalAdvance(bar.timeText));
    const double textHeight = std::ceil(QFontMetricsF(bar.font).height());

    double x = box.left() + vw(16);
    bar.playIcon = iconAt(x);
    x += icon + vw(16);
    // The right-hand parts, from the time text to the full-screen icon.
    const double rightParts = vw(24) + textWidth + vw(15) + icon + vw(16) + icon + vw(16) + icon + vw(16);
    const double sliderWidth = std::max(0.0, box.right() - x - rightParts);
    // The slider's padding (6 in the controls' style) around the groove.
    const double padding = 6;
    const double grooveHeight = vw(8);
    bar.groove = QRectF(x + padding, middle - grooveHeight / 2, std::max(0.0, sliderWidth - 2 * padding), grooveHeight);
    bar.grooveRadius = vw(4);
    const double handle = vw(16);
    bar.handle = QRectF(x + padding, middle - handle / 2, handle, handle);
    x += sliderWidth + vw(24);
    bar.time = QRectF(x, std::round(middle - textHeight / 2), textWidth, textHeight);
    x += textWidth + vw(15);
    bar.screenShot = iconAt(x);
    x += icon + vw(16);
    bar.volume = iconAt(x);
    x += icon + vw(16);
    bar.fullScreen = iconAt(x);
    return bar;
}

void paintVideo(QPainter *painter, const QRectF &box, const Design &vw)
{
    painter->fillRect(box, Qt::black);
    picture(painter, ":/video/qv_videoplay@2x.png", centred(box.center(), vw(48)));
    const VideoBar bar = videoBar(box, vw);
    picture(painter, ":/video/qw_icon4_play4@2x.png", bar.playIcon);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xDD, 0xDD, 0xDD));
    painter->drawRoundedRect(bar.groove, bar.grooveRadius, bar.grooveRadius);
    painter->setBrush(Qt::white);
    painter->setPen(QColor(0xDD, 0xDD, 0xDD));
    painter->drawEllipse(bar.handle.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->setPen(Qt::white);
    painter->setFont(bar.font);
    painter->drawText(bar.time, Qt::AlignLeft | Qt::AlignVCenter, bar.timeText);
    picture(painter, ":/video/qw_icon4_screenshot@2x.png", bar.screenShot);
    picture(painter, ":/video/qw_icon4_volume@2x.png", bar.volume);
    picture(painter, ":/video/qw_icon4_fullscreen@2x.png", bar.fullScreen);
}

// The audio face's round button, in the pill's coordinates.
QRectF audioButton(const Design &vw)
{
    return QRectF(vw(10), std::round((vw(68) - vw(50)) / 2), vw(50), vw(50));
}

void paintAudio(QPainter *painter, const QRectF &box, const Design &vw)
{
    const QRectF pill(box.topLeft(), QSizeF(vw(MediaConstants::AudioFaceWidth), vw(MediaConstants::AudioFaceHeight)));
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0x3E, 0x48, 0x52, 0x33));
    painter->drawRoundedRect(pill, vw(16), vw(16));
    const QRectF button = audioButton(vw).translated(box.topLeft());
    painter->setBrush(Qt::white);
    painter->drawEllipse(button.adjusted(1, 1, -1, -1));
    picture(painter, ":/audio/qw_icon4_play@2x.png", centred(button.center(), vw(44)));
    const double more = vw(24);
    picture(painter, ":/audio/qw_icon4_more@2x.png",
            QRectF(pill.right() - vw(12) - more, std::round(pill.center().y() - more / 2), more, more));
}

} // namespace

namespace StandInFace {

void paint(QPainter *painter, Kind kind, const QRectF &box)
{
    // Drawn once per kind and size for every stand-in of the process: a page
    // of many repaints them all whenever a player on it draws a frame.
    const QSize size = box.size().toSize();
    const QString key = QStringLiteral("standInFace:%1:%2x%3")
                            .arg(kind == Kind::Video ? QLatin1String("video") : QLatin1String("audio"))
                            .arg(size.width())
                            .arg(size.height());
    QPixmap face;
    if (!QPixmapCache::find(key, &face)) {
        face = QPixmap(size);
        face.fill(Qt::transparent);
        QPainter facePainter(&face);
        facePainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                                   QPainter::TextAntialiasing);
        if (kind == Kind::Video)
            paintVideo(&facePainter, QRectF(QPointF(), size), design());
        else
            paintAudio(&facePainter, QRectF(QPointF(), size), design());
        facePainter.end();
        QPixmapCache::insert(key, face);
    }
    painter->drawPixmap(box.topLeft(), face);
}

bool startsPlay(Kind kind, const QSizeF &size, const QPointF &at)
{
    const Design vw = design();
    if (kind == Kind::Audio)
        return audioButton(vw).contains(at);
    const QRectF box(QPointF(), size);
    return centred(box.center(), vw(48)).contains(at) || videoBar(box, vw).playIcon.contains(at);
}

} // namespace StandInFace
