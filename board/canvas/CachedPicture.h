#pragma once

#include <QPixmap>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QStringList>

// A lesson's picture file as the board draws it, read through the program's
// picture reader at the size it is drawn, never larger than the file's own.
// Every item drawing one file (pictures, shape and text fills, page
// backgrounds) shares one decoded picture: the one decoded for the largest
// size any of them asked for. A picture stays decoded while an item holds
// it; the last ones let go stay in one cache bounded in bytes, so that a
// page turned back to shows without decoding again. A thread rendering
// thumbnails or exports has a smaller cache of its own, which goes with it.
namespace CachedPicture {

// What the cache keeps of pictures no item holds: about 16 full-screen
// pictures at 1920 x 1080 (8 MiB each), the pages a teacher turns back and
// forth between, a small share of what a board may spend.
constexpr qint64 KeptBytes = qint64(128) << 20;
// What a thread rendering thumbnails or exports keeps for its next pages,
// until its run ends.
constexpr qint64 WorkerKeptBytes = qint64(64) << 20;

struct Decoded
{
    // Null when the file could not be read or was refused (the log says why).
    QPixmap picture;
    // The largest size this decoding serves, in each direction: what was
    // asked for, or without end where the file's own size was reached.
    QSize reach;
};
using Held = QSharedPointer<const Decoded>;

// The picture at `path` decoded to fill `drawn` device pixels (stretched
// into them when its shape differs); an empty size: at its own size.
Held hold(const QString &path, QSize drawn);
// Whether `held` is sharp enough to be drawn at `drawn`.
bool serves(const Held &held, QSize drawn);

// The picture to draw at `drawn` for an item holding `held`: `held` when it
// serves, else decoded again, and kept in `held` when `keep` (an item on the
// board) and on the GUI thread.
QPixmap toDraw(Held &held, const QString &path, QSize drawn, bool keep);

// The picture itself, for callers that keep it no longer than they draw it.
QPixmap read(const QString &path, QSize drawn);

// The files whose decoding on this thread gave no picture (refused,
// broken or missing) since the last call, each once.
QStringList takeUnshown();

// The bytes of the pictures the cache keeps now (those items hold
// besides).
qint64 keptBytes();

// Lets go of every picture no item holds (a lesson closing: its files are
// not read again).
void dropKept();

// Pixels a rectangle of `size` scene units covers on a painter's device.
QSize drawnSize(const QSizeF &size, const QTransform &toDevice);

} // namespace CachedPicture
