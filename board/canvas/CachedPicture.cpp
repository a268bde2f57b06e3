#include "canvas/CachedPicture.h"

#include "canvas/PictureThreads.h"
#include "canvas/PicturesSettled.h"

#include "DecodingTime.h"
#include "PictureReader.h"

#include <QCache>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QTransform>
#include <QWeakPointer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace CachedPicture {

namespace {

constexpr int KiB = 1024;
// A size compared with what a decoding serves is measured in whole pixels
// from a floating transform: a pixel more is the same size.
constexpr int Slack = 1;
// Files no item holds any more are forgotten once there are this many.
constexpr int PruneAfter = 256;

// A decoding of the board's asked for and not yet arrived.
struct Pending
{
    QString path;
    // The size to decode at next (an empty size: the file's own), when
    // `asked`.
    bool asked = false;
    QSize next;
    // A decoding runs now, for this size (an empty size: the file's own).
    bool running = false;
    QSize decoding;
    // What was asked since a picture was held, decoded only once the size
    // asked rests.
    bool restFirst = false;
    // Tells apart the timers started for it: only the latest starts it.
    int timerTag = 0;
    // The board's page on show when it was asked for, whose share of the
    // decoder's time it takes.
    QString page;
    QSet<const Waiter *> waiters;
};

// The pictures decoded on one thread: those held by items, and the last
// ones let go; the board's thread also has those being decoded for it.
struct Store
{
    explicit Store(qint64 keptBytes)
        : kept(int(keptBytes / KiB))
    {
    }
    QHash<QString, QWeakPointer<const Decoded>> held;
    QCache<QString, Held> kept;
    QSet<QString> unshown;
    QHash<QString, Pending> pending;
    QSet<const Waiter *> waiters;
    // Counts the lessons let go: a picture arriving for an earlier one is
    // handed to its waiters but not kept.
    int generation = 0;
    // The board's page on show.
    QString page;
};

bool onGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

Store &boardStore()
{
    static Store board(KeptBytes);
    // Pixmaps go before the application that made them.
    static const bool clearedAtExit = [] {
        qAddPostRoutine([] { board.kept.clear(); });
        return true;
    }();
    Q_UNUSED(clearedAtExit)
    return board;
}

// A worker's pictures go with the worker.
Store &store()
{
    if (onGuiThread())
        return boardStore();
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

// Both sizes asked for at once: the larger in each direction.
QSize bothSizes(QSize a, QSize b)
{
    return wholeSize(a) || wholeSize(b) ? QSize() : a.expandedTo(b);
}

// Whether a decoding for `decoding` will serve `drawn`.
bool covers(QSize decoding, QSize drawn)
{
    if (wholeSize(decoding))
        return true;
    return !wholeSize(drawn) && drawn.width() - Slack <= decoding.width() &&
           drawn.height() - Slack <= decoding.height();
}

// The program's own pictures (icons standing for media) are small and drawn
// as they always were, whole and at once.
bool ownPicture(const QString &path)
{
    return path.startsWith(QLatin1String(":/"));
}

// The decodings the program's threads run at once: each may hold up to the
// reader's decoding budget, so pictures decoded side by side (the board's,
// the thumbnails', an export's) take no more together than before.
class DecodingTurns
{
public:
    static DecodingTurns &shared()
    {
        static DecodingTurns turns;
        return turns;
    }
    void take()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_free.wait(lock, [&] { return m_running < DecodingsAtOnce; });
        ++m_running;
    }
    void giveBack()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            --m_running;
        }
        m_free.notify_one();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_free;
    int m_running = 0;
};

} // namespace

QImage decodeImage(const QString &path, QSize drawn)
{
    if (ownPicture(path))
        return PictureReader::read(path);
    DecodingTurns &turns = DecodingTurns::shared();
    turns.take();
    const QImage image = wholeSize(drawn) ? PictureReader::read(path) : PictureReader::readScaled(path, drawn);
    turns.giveBack();
    return image;
}

namespace {

// On the thread that draws it.
Held decodedFrom(const QImage &image, QSize drawn)
{
    auto decoded = QSharedPointer<Decoded>::create();
    decoded->picture = QPixmap::fromImage(image);
    // The reader gives less than asked only where the file's own size ends
    // (or nothing at all): no larger drawing would be sharper there.
    const QSize got = decoded->picture.size();
    decoded->reach = decoded->picture.isNull() || wholeSize(drawn)
                         ? QSize(INT_MAX, INT_MAX)
                         : QSize(got.width() < drawn.width() ? INT_MAX : drawn.width(),
                                 got.height() < drawn.height() ? INT_MAX : drawn.height());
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

// The decoding of `key` held now: by an item, or kept.
Held known(Store &pictures, const QString &key)
{
    Held found = pictures.held.value(key).toStrongRef();
    if (!found) {
        if (Held *kept = pictures.kept.object(key))
            found = *kept;
    }
    return found;
}

// `held`, kept as the last to be let go.
Held touched(Store &pictures, const QString &key, const Held &held)
{
    if (!pictures.kept.object(key))
        pictures.kept.insert(key, new Held(held), costOf(*held));
    return held;
}

// Large enough for `drawn` and every item that drew the file before; where
// that reached the file's own size, the picture's side is that size.
QSize sizeToDecode(const Held &before, QSize drawn)
{
    if (!before || wholeSize(drawn) || before->picture.isNull())
        return drawn;
    const QSize side = before->picture.size();
    return drawn.expandedTo(QSize(before->reach.width() == INT_MAX ? side.width() : before->reach.width(),
                                  before->reach.height() == INT_MAX ? side.height() : before->reach.height()));
}

// Holds a new decoding of `key` for `pictures`.
void keep(Store &pictures, const QString &key, const QString &path, const Held &decoded)
{
    if (decoded->picture.isNull())
        pictures.unshown.insert(path);
    if (pictures.held.size() > int(pictures.kept.size()) + PruneAfter)
        forgetLetGo(pictures);
    pictures.held.insert(key, decoded);
    pictures.kept.insert(key, new Held(decoded), costOf(*decoded));
}

void startDecoding(const QString &key);

// Starts the decoding of `key` after `delayMs`, unless asked again since.
void startAfter(const QString &key, int delayMs)
{
    Pending &pending = boardStore().pending[key];
    const int tag = ++pending.timerTag;
    QTimer::singleShot(delayMs, PicturesSettled::instance(), [key, tag] {
        const auto it = boardStore().pending.constFind(key);
        if (it != boardStore().pending.constEnd() && it->timerTag == tag && !it->running)
            startDecoding(key);
    });
}

void arrive(const QString &key, const QString &path, QSize drawn, const QImage &image, int generation)
{
    Store &pictures = boardStore();
    const Held decoded = decodedFrom(image, drawn);
    if (generation == pictures.generation)
        keep(pictures, key, path, decoded);
    QSet<const Waiter *> waiters;
    const auto it = pictures.pending.find(key);
    if (it != pictures.pending.end()) {
        it->running = false;
        waiters = it->waiters;
        if (it->asked && !serves(decoded, it->next))
            startAfter(key, it->restFirst ? RestBeforeDecodingAgainMs : 0);
        else
            pictures.pending.erase(it);
    }
    for (const Waiter *waiter : qAsConst(waiters)) {
        if (pictures.waiters.contains(waiter))
            waiter->tell(path, decoded);
    }
    if (pictures.pending.isEmpty())
        emit PicturesSettled::instance()->settled();
}

void startDecoding(const QString &key)
{
    Store &pictures = boardStore();
    Pending &pending = pictures.pending[key];
    pending.running = true;
    pending.decoding = pending.next;
    pending.asked = false;
    pending.restFirst = false;
    const QString path = pending.path;
    const QSize drawn = pending.next;
    const int generation = pictures.generation;
    const QString page = pending.page;
    // Named on the board's thread, where it lives.
    const QPointer<PicturesSettled> board(PicturesSettled::instance());
    PictureThreads::pool().start([key, path, drawn, generation, page, board] {
        const DecodingTime::PageScope pictureTime(page);
        const QImage image = decodeImage(path, drawn);
        if (!board)
            return;
        QMetaObject::invokeMethod(
            board.data(), [key, path, drawn, image, generation] { arrive(key, path, drawn, image, generation); },
            Qt::QueuedConnection);
    });
}

} // namespace

Waiter::Waiter(Arrived arrived)
    : m_arrived(std::move(arrived))
    , m_onBoard(onGuiThread())
{
    if (m_onBoard)
        boardStore().waiters.insert(this);
}

Waiter::~Waiter()
{
    if (!m_onBoard)
        return;
    Store &pictures = boardStore();
    pictures.waiters.remove(this);
    for (Pending &pending : pictures.pending)
        pending.waiters.remove(this);
}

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
    const Held before = known(pictures, key);
    if (serves(before, drawn))
        return touched(pictures, key, before);
    const QSize wanted = sizeToDecode(before, drawn);
    const Held decoded = decodedFrom(decodeImage(path, wanted), wanted);
    keep(pictures, key, path, decoded);
    return decoded;
}

Held want(const QString &path, QSize drawn, const Waiter &waiter)
{
    if (ownPicture(path))
        return hold(path, drawn);
    Store &pictures = boardStore();
    const QString key = keyOf(path);
    const Held before = known(pictures, key);
    if (serves(before, drawn))
        return touched(pictures, key, before);
    Pending &pending = pictures.pending[key];
    pending.path = path;
    pending.waiters.insert(&waiter);
    if (!pending.running)
        pending.page = pictures.page;
    const QSize wanted = sizeToDecode(before, drawn);
    const bool askedBefore = pending.asked;
    const QSize askedSize = pending.next;
    if (pending.asked)
        pending.next = bothSizes(pending.next, wanted);
    else if (!pending.running || !covers(pending.decoding, wanted))
        pending.next = wanted;
    else
        return before;
    pending.asked = true;
    // A picture held smaller waits until the size asked rests (a paint
    // asking the same size again leaves the wait as it is); the first one
    // starts at the next turn of the board's loop, with every size asked
    // for it by then.
    pending.restFirst = pending.restFirst || bool(before);
    if (!pending.running && (!askedBefore || askedSize != pending.next))
        startAfter(key, pending.restFirst ? RestBeforeDecodingAgainMs : 0);
    return before;
}

QPixmap toDraw(Held &held, const QString &path, QSize drawn, bool keep, const Waiter *waiter)
{
    if (serves(held, drawn))
        return held->picture;
    if (!onGuiThread()) {
        const Held decoded = hold(path, drawn);
        return decoded->picture;
    }
    if (keep && waiter && waiter->waitsOnBoard()) {
        if (const Held now = want(path, drawn, *waiter))
            held = now;
        return held ? held->picture : QPixmap();
    }
    const Held decoded = hold(path, drawn);
    if (keep)
        held = decoded;
    return decoded->picture;
}

QPixmap read(const QString &path, QSize drawn)
{
    return hold(path, drawn)->picture;
}

void showingPage(const QString &page)
{
    boardStore().page = page;
}

bool arriving(const QString &path)
{
    return onGuiThread() && boardStore().pending.contains(keyOf(path));
}

bool settled()
{
    return boardStore().pending.isEmpty();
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
    ++pictures.generation;
    forgetLetGo(pictures);
}

QSize drawnSize(const QSizeF &size, const QTransform &toDevice)
{
    const double sx = std::hypot(toDevice.m11(), toDevice.m12());
    const double sy = std::hypot(toDevice.m21(), toDevice.m22());
    return QSize(int(std::ceil(size.width() * sx - 1e-6)), int(std::ceil(size.height() * sy - 1e-6)));
}

} // namespace CachedPicture
