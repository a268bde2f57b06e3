#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The players' time texts and cue strings.
namespace MediaTimeText {

// Whole seconds of a position or duration in milliseconds (truncated).
int wholeSeconds(qint64 milliseconds);
// Minutes ":" seconds, each at least two digits with leading zeros; minutes
// are not capped (125 min 9 s gives "125:09").
QString fromSeconds(int seconds);
QString fromMilliseconds(qint64 milliseconds);

// A cue string ("1:30") as seconds: minutes and seconds, both plain decimal
// numbers, separated by one colon. Anything else (no colon, more than one,
// signs, letters, empty parts) is no cue.
std::optional<int> cueSeconds(const QString &cue);

} // namespace MediaTimeText
