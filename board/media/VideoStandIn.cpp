/*
 * Draws one cached picture stretched over the whole widget and turns a press of any mouse button
 * into playRequested.
 */
#include "media/VideoStandIn.h"

#include "media/MediaConstants.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

VideoStandIn::VideoStandIn()
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void VideoStandIn::paintEvent(QPaintEvent *)
{
    // One picture for every stand-in of the process.
    QPixmap picture;
    if (!QPixmapCache::find(QLatin1String(MediaConstants::VideoPicture), &picture)) {
        picture.load(QLatin1String(MediaConstants::VideoPicture));
        QPixmapCache::insert(QLatin1String(MediaConstants::VideoPicture), picture);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture);
}

void VideoStandIn::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit playRequested();
}
