#pragma once

#include <QRectF>
#include <QSizeF>

class QPainter;

// What a courseware player shows before it plays, painted without the
// player: the video player's black box with its big play button and its
// control bar, or the audio player's collapsed pill. A page's stand-ins
// look as its players at rest do, at a stand-in's cost. The parts stand
// where the players' faces lay them out, in design pixels scaled to the
// screen's width as the faces scale theirs.
namespace StandInFace {

enum class Kind { Video, Audio };

// Paints the face of that kind into box.
void paint(QPainter *painter, Kind kind, const QRectF &box);
// Where a click starts the player, in the box's own coordinates (the big
// play button and the bar's play icon; the round button).
bool startsPlay(Kind kind, const QSizeF &size, const QPointF &at);

} // namespace StandInFace
