#include "AvatarDownload.h"

#include "ClientSettings.h"
#include "ReplyWaiter.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

AvatarDownload AvatarDownload::fetch(const QString &address)
{
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(address))));
    const ReplyWaiter::Result outcome = ReplyWaiter(0, ClientSettings::load().idleTimeoutMs).wait(reply.get());
    AvatarDownload result;
    if (outcome.failed())
        return result;
    result.received = true;
    result.image = QImage::fromData(outcome.body);
    return result;
}
