#include "AvatarDownload.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

AvatarDownload AvatarDownload::fetch(const QString &address)
{
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(address))));
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(&manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    AvatarDownload result;
    if (reply->error() != QNetworkReply::NoError)
        return result;
    result.received = true;
    result.image = QImage::fromData(reply->readAll());
    return result;
}
