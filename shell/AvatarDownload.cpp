#include "AvatarDownload.h"

#include "CheckedNetworkAccess.h"
#include "ClientSettings.h"
#include "PictureReader.h"
#include "ReplyWaiter.h"
#include "ShellConstants.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

AvatarDownload AvatarDownload::fetch(const QString &address)
{
    const ClientSettings settings = ClientSettings::load();
    CheckedNetworkAccess manager;
    QNetworkRequest request{QUrl(address)};
    ReplyWaiter::requestUncompressed(request);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // A picture: the request's time limit, and a little more for each MiB
    // of it, at most the smaller of the reply limit and the picture limit.
    const ReplyWaiter::Result outcome =
        ReplyWaiter(settings.requestTimeoutMs, settings.idleTimeoutMs)
            .allowPerMiB(ReplyLimits::DefaultTotalTime.msPerMiB)
            .limitSize(qMin<qint64>(settings.maxReplyBytes, ReplyLimits::PictureBytes), settings.maxHeaderBytes)
            .wait(reply.get());
    AvatarDownload result;
    if (outcome.failed())
        return result;
    result.received = true;
    result.image = PictureReader::read(outcome.body, address,
                                       QSize(ShellConstants::kAvatarDrawnSide, ShellConstants::kAvatarDrawnSide));
    return result;
}
