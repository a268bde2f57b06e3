/*
 * Turns a user's avatar address into the round picture on the board's user button. The download
 * runs in a pool task, and its result comes back to the window's thread, where it is cut to shape
 * and handed to the board plug-in.
 */
#include "MainWindow.h"

#include "AvatarDownload.h"
#include "MyInfo.h"
#include "RaduvadiDuvodInterface.h"

#include <QFutureWatcher>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent>

void MainWindow::onOskelUserInfo(const QString &userName, const QString &userIconPath)
{
    // Counted before the address check, so a user without a usable address still makes an older
    // download stale.
    const quint64 download = ++m_latestAvatar;
    // The address comes from the server: only web addresses are fetched.
    if (!m_myInfo->isWebAddress(userIconPath))
        return;
    auto *watcher = new QFutureWatcher<AvatarDownload>(this);
    // Connected before setFuture, so that a download ending at once is not missed.
    connect(watcher, &QFutureWatcher<AvatarDownload>::finished, this, [this, watcher, download, userName] {
        watcher->deleteLater();
        const AvatarDownload result = watcher->result();
        if (download != m_latestAvatar || !result.received || !m_oskel)
            return;
        const QPixmap picture = QPixmap::fromImage(result.image);
        QPixmap avatar = getRoundRectImage(picture, picture.width() / 2, picture.width() / 2);
        m_oskel->setUserInfo(userName, avatar);
    });
    watcher->setFuture(QtConcurrent::run(&AvatarDownload::fetch, userIconPath));
}

QPixmap MainWindow::getRoundRectImage(const QPixmap &pixmap, double, double)
{
    if (pixmap.isNull())
        return QPixmap();
    const int w = pixmap.width();
    const int h = pixmap.height();
    QPixmap result(w, w);
    result.fill(QColor(0, 0, 0, 0));
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // A 200 by 200 picture gets both radii 100, half its side, which makes the square a full
    // circle.
    clip.addRoundedRect(QRectF(0, 0, w, w), w / 2.0, h / 2.0, Qt::AbsoluteSize);
    painter.setClipPath(clip, Qt::ReplaceClip);
    painter.drawPixmap(QRect(0, 0, w, h), pixmap);
    return result;
}
