#include "canvas/CachedPicture.h"

#include "PictureReader.h"

#include <QCache>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QTransform>
#include <QWeakPointer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace CachedPicture {

namespace {

constexpr int KiB = 1024;
// A size compared with what a decoding serves is measured in whole pixels
// from a floating transform: a pixel more is the same size.
constexpr int Slack = 1;
// Files no item holds any more are forgotten once there are this many.
constexpr int PruneAfter = 256;

// The pictures decoded on one thread: those held by items, and the last
// ones let go.
struct Store
{
    explicit Store(qint64 keptBytes)
        : kept(int(keptBytes / KiB))
    {
    }
    QHash<QString, QWeakPointer<const Decoded>> held;
    QCache<QString, Held> kept;
    QSet<QString> unshown;
};

bool onGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// A worker's pictures go with the worker.
Store &store()
{
    if (onGuiThread()) {
        static Store board(KeptBytes);
        // Pixmaps go before the application that made them.
        static const bool clearedAtExit = [] {
            qAddPostRoutine([] { board.kept.clear(); });
            return true;
        }();
        Q_UNUSED(clearedAtExit)
        return board;
    }
    thread_local Store worker(WorkerKeptBytes);
    return worker;
}

// A file changed in place is another picture.
QString keyOf(const QString &path)
{
    const QFileInfo file(path);
    return QStringLiteral("%1|%2|%3").arg(path).arg(file.lastModified().toMSecsSinceEpoch()).arg(file.size());
}

bool wholeSize(QSize drawn)
{
    return !drawn.isValid() || drawn.isEmpty();
}

// The program's own pictures (icons standing for media) are small and drawn
// as they always were, whole.
bool ownPicture(const QString &path)
{
    return path.startsWith(QLatin1String(":/"));
}

Held decode(const QString &path, QSize drawn)
{
    auto decoded = QSharedPointer<Decoded>::create();
    if (wholeSize(drawn) || ownPicture(path)) {
        decoded->picture = QPixmap::fromImage(PictureReader::read(path));
        decoded->reach = QSize(INT_MAX, INT_MAX);
        return decoded;
    }
    decoded->picture = QPixmap::fromImage(PictureReader::readScaled(path, drawn));
    // The reader gives less than asked only where the file's own size ends
    // (or nothing at all): no larger drawing would be sharper there.
    const QSize got = decoded->picture.size();
    decoded->reach = decoded->picture.isNull() ? QSize(INT_MAX, INT_MAX)
                                               : QSize(got.width() < drawn.width() ? INT_MAX : drawn.width(),
                                                       got.height() < drawn.height() ? INT_MAX : drawn.height());
    return decoded;
}

// Decoded for `store`, whose record of files not shown it adds to.
Held decodeFor(Store &pictures, const QString &path, QSize drawn)
{
    Held decoded = decode(path, drawn);
    if (decoded->picture.isNull())
        pictures.unshown.insert(path);
    return decoded;
}

void forgetLetGo(Store &pictures)
{
    for (auto it = pictures.held.begin(); it != pictures.held.end();) {
        if (it.value().isNull())
            it = pictures.held.erase(it);
        else
            ++it;
    }
}

int costOf(const Decoded &decoded)
{
    const qint64 bytes = qint64(decoded.picture.width()) * decoded.picture.height() * decoded.picture.depth() / 8;
    return int(std::max<qint64>(1, (bytes + KiB - 1) / KiB));
}

} // namespace

bool serves(const Held &held, QSize drawn)
{
    if (!held)
        return false;
    if (wholeSize(drawn))
        return held->reach == QSize(INT_MAX, INT_MAX);
    return drawn.width() - Slack <= held->reach.width() && drawn.height() - Slack <= held->reach.height();
}

Held hold(const QString &path, QSize drawn)
{
    Store &pictures = store();
    const QString key = keyOf(path);
    Held known = pictures.held.value(key).toStrongRef();
    if (!known) {
        if (Held *kept = pictures.kept.object(key))
            known = *kept;
    }
    if (serves(known, drawn)) {
        // Touched: the last to be let go.
        if (!pictures.kept.object(key))
            pictures.kept.insert(key, new Held(known), costOf(*known));
        return known;
    }
    // Large enough for every item that drew the file before; where that
    // reached the file's own size, the picture's side is that size.
    QSize wanted = drawn;
    if (known && !wholeSize(drawn) && !known->picture.isNull()) {
        const QSize side = known->picture.size();
        wanted = drawn.expandedTo(QSize(known->reach.width() == INT_MAX ? side.width() : known->reach.width(),
                                        known->reach.height() == INT_MAX ? side.height() : known->reach.height()));
    }
    const Held decoded = decodeFor(pictures, path, wanted);
    if (pictures.held.size() > int(pictures.kept.size()) + PruneAfter)
        forgetLetGo(pictures);
    pictures.held.insert(key, decoded);
    pictures.kept.insert(key, new Held(decoded), costOf(*decoded));
    return decoded;
}

QPixmap toDraw(Held &held, const QString &path, QSize drawn, bool keep)
{
    if (serves(held, drawn))
        return held->picture;
    const Held decoded = hold(path, drawn);
    if (keep && onGuiThread())
        held = decoded;
    return decoded->picture;
}

QPixmap read(const QString &path, QSize drawn)
{
    return hold(path, drawn)->picture;
}

qint64 keptBytes()
{
    return qint64(store().kept.totalCost()) * KiB;
}

QStringList takeUnshown()
{
    QStringList files = std::exchange(store().unshown, QSet<QString>()).values();
    files.sort();
    return files;
}

void dropKept()
{
    Store &pictures = store();
    pictures.kept.clear();
    pictures.unshown.clear();
    forgetLetGo(pictures);
}

QSize drawnSize(const QSizeF &size, const QTransform &toDevice)
{
    const double sx = std::hypot(toDevice.m11(), toDevice.m12());
    const double sy = std::hypot(toDevice.m21(), toDevice.m22());
    return QSize(int(std::ceil(size.width() * sx - 1e-6)), int(std::ceil(size.height() * sy - 1e-6)));
}

} // namespace CachedPicture
