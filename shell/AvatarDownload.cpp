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
    // A picture: as long as it keeps the pace, at most the smaller of the
    // reply limit and the picture limit.
    const ReplyWaiter::Result outcome =
        ReplyWaiter(0, settings.idleTimeoutMs)
            .limitSize(qMin<qint64>(settings.maxReplyBytes, ReplyLimits::PictureBytes), settings.maxHeaderBytes)
            .wait(reply.get());
    AvatarDownload result;
    if (outcome.failed())
        return result;
    result.received = true;
    // Never larger than it is drawn, whatever size the picture declares.
    result.image = PictureReader::readFitted(outcome.body, address,
                                             QSize(ShellConstants::kAvatarDrawnSide, ShellConstants::kAvatarDrawnSide));
    return result;
}
