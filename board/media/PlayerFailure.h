#pragma once

#include <QString>

#include <functional>

class QMediaPlayer;
class QObject;

namespace PlayerFailure {

// Calls report, on the context's thread, with the back end's reason each
// time it gives up on the player's media: an error (a missing decoder, a
// file it cannot read), or media it found invalid without an error.
void watch(QMediaPlayer *player, QObject *context, std::function<void(const QString &reason)> report);

} // namespace PlayerFailure
