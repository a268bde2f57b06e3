#pragma once

#include "PictureLimits.h"

#include <QPixmap>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// A lesson's picture file as the board draws it, read through the program's
// picture reader at the size it is drawn, never larger than the file's own.
// Every item drawing one file (pictures, shape and text fills, page
// backgrounds) shares one decoded picture: the one decoded for the largest
// size any of them asked for. A picture stays decoded while an item holds
// it; the last ones let go stay in one cache bounded in bytes, so that a
// page turned back to shows without decoding again. A thread rendering
// thumbnails or exports has a smaller cache of its own, which goes with it.
//
// The board's thread never decodes a file for an item that waits (a
// Waiter): the item is given what is held now, which may be nothing or a
// smaller decoding, while the picture is decoded beside the board's thread
// (PictureThreads.h); the item is told on the board's thread when it
// arrives. A
// picture held smaller than asked (an item enlarged by its handles, a zoom)
// is decoded again once the size asked for has rested, so a drag decodes
// once, at the size it ends at. Other threads decode as they ask.
namespace CachedPicture {

// What the cache keeps of pictures no item holds: about 16 full-screen
// pictures at 1920 x 1080 (8 MiB each), the pages a teacher turns back and
// forth between, a small share of what a board may spend.
constexpr qint64 KeptBytes = qint64(128) << 20;
// What a thread rendering thumbnails or exports keeps for its next pages,
// until its run ends.
constexpr qint64 WorkerKeptBytes = qint64(64) << 20;
// The decodings the program asks for at once from any of its threads (the
// board's, PictureThreads.h; the thumbnails'; an export's): one for each
// decoder process, so that none waits for a process while the program
// holds no more than the pictures handed back.
constexpr int DecodingsAtOnce = PictureLimits::DecoderProcesses;
// How long the size an item asks for rests before a picture held smaller
// is decoded again at it: longer than the steps of a drag by a handle.
constexpr int RestBeforeDecodingAgainMs = 300;

struct Decoded
{
    // Null when the file could not be read or was refused (the log says why).
    QPixmap picture;
    // The largest size this decoding serves, in each direction: what was
    // asked for, or without end where the file's own size was reached.
    QSize reach;
};
using Held = QSharedPointer<const Decoded>;

// One on the board's thread that waits for pictures decoded beside it (an
// item, the view's background): told with each picture it asked for as it
// arrives. It waits no longer once it is gone.
class Waiter
{
public:
    using Arrived = std::function<void(const QString &path, const Held &decoded)>;
    explicit Waiter(Arrived arrived);
    ~Waiter();
    Waiter(const Waiter &) = delete;
    Waiter &operator=(const Waiter &) = delete;

    void tell(const QString &path, const Held &decoded) const { m_arrived(path, decoded); }
    bool waitsOnBoard() const { return m_onBoard; }

private:
    Arrived m_arrived;
    // Made off the board's thread (a page rendered by a worker), it never
    // waits: that thread decodes as it asks.
    bool m_onBoard;
};

// The picture at `path` decoded to fill `drawn` device pixels (stretched
// into them when its shape differs); an empty size: at its own size.
// Decoded on the calling thread.
Held hold(const QString &path, QSize drawn);
// Whether `held` is sharp enough to be drawn at `drawn`.
bool serves(const Held &held, QSize drawn);

// On the board's thread: the picture held now for `path` (null when none,
// smaller than `drawn` when only such a one is held). When it does not
// serve `drawn`, the picture is decoded at it beside the board's thread and
// `waiter` told when it arrives.
Held want(const QString &path, QSize drawn, const Waiter &waiter);

// The picture to draw at `drawn` for an item holding `held`: `held` when it
// serves, else, on the board's thread for an item that keeps it (`keep`)
// and waits, what want() gives, kept in `held`; elsewhere decoded at once
// (kept in `held` when `keep` on the board's thread).
QPixmap toDraw(Held &held, const QString &path, QSize drawn, bool keep, const Waiter *waiter = nullptr);

// The picture itself, decoded on the calling thread, for callers that keep
// it no longer than they draw it.
QPixmap read(const QString &path, QSize drawn);

// Any thread: the reader's decoding of `path` to fill `drawn` (an empty
// size: its own), once fewer than DecodingsAtOnce run.
QImage decodeImage(const QString &path, QSize drawn);

// On the board's thread: the page the board shows from now on, toward whose
// share of the decoder's time (DecodingTime.h) the pictures it asks for
// count.
void showingPage(const QString &page);

// On the board's thread: whether a picture of `path` is being decoded for
// the board or waits to be.
bool arriving(const QString &path);

// On the board's thread: whether no picture of the board is being decoded
// or waits to be (PicturesSettled.h says when that comes about).
bool settled();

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
