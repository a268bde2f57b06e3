/*
 * Joins two player signals into one failure callback; both connections end when the player or the
 * context is destroyed.
 */
#include "media/PlayerFailure.h"

#include <QMediaPlayer>

namespace PlayerFailure {

void watch(QMediaPlayer *player, QObject *context, std::function<void(const QString &reason)> report)
{
    // QOverload picks the signal, because error is also the name of the getter used in the status
    // check below.
    QObject::connect(player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), context,
                     [player, report] { report(player->errorString()); });
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, context,
                     [player, report](QMediaPlayer::MediaStatus status) {
                         // An error comes with its own report.
                         if (status == QMediaPlayer::InvalidMedia && player->error() == QMediaPlayer::NoError)
                             report(QStringLiteral("the media is not valid"));
                     });
}

} // namespace PlayerFailure
