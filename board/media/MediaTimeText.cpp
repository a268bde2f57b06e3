/*
 * Turns playback times into minutes:seconds text and cue strings back into seconds, yielding
 * nullopt for a malformed cue rather than a guessed number.
 */
#include "media/MediaTimeText.h"

#include <QStringList>

#include <limits>

namespace MediaTimeText {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// A part of a cue string: digits only, and small enough to seek with.
std::optional<int> cuePart(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Checked by hand because toInt alone would also take a sign or surrounding spaces, as in
    // "+5".
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

int wholeSeconds(qint64 milliseconds)
{
    return int(milliseconds / 1000.0);
}

QString fromSeconds(int seconds)
{
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

QString fromMilliseconds(qint64 milliseconds)
{
    return fromSeconds(wholeSeconds(milliseconds));
}

std::optional<int> cueSeconds(const QString &cue)
{
    const QStringList parts = cue.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<int> minutes = cuePart(parts.at(0));
    const std::optional<int> seconds = cuePart(parts.at(1));
    // Dividing the limit keeps the test itself from overflowing: with 7 seconds, a 32-bit int
    // allows 35791394 minutes, with 8 only 35791393.
    if (!minutes || !seconds || *minutes > (std::numeric_limits<int>::max() - *seconds) / 60)
        return std::nullopt;
    return *minutes * 60 + *seconds;
}

} // namespace MediaTimeText
