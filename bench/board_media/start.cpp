// Media start on the real board window under Xvfb, as a teacher meets it:
//  1. an audio file, then a video file, chosen in the media dialog (多媒体):
//     the time from the dialog's accept to the first paint of the board
//     with the new item's player on it (goal <= 300 ms), and the longest
//     gap of a 10 ms heartbeat on the GUI thread from the accept until 1 s
//     after the paint;
//  2. turning to a courseware page with an audio element: the longest gap
//     of the heartbeat from the turn until 1.5 s later (goal <= 50 ms), and
//     in the 4 s after that, while the board is left alone (the board makes
//     its spare audio player again then).
// The window is made first and left 2 s alone (or the milliseconds given as
// the first argument), as a board that has just opened. The GStreamer environment is the machine's own: nothing here
// keeps GStreamer from a sink, so the board's own start of its media back
// end is what is measured.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_board_media_start

#include "canvas/BaseGraphicsItem.h"
#include "canvas/SizeControl.h"
#include "media/AudioItem.h"
#include "media/VideoItem.h"
#include "pages/PPTEditSliderData.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "widgets/panels/MainToolPanel.h"
#include "window/MainPlayWindow.h"

#include "CpuWait.h"
#include "MediaFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int HeartbeatMs = 10;
constexpr int InsertGoalMs = 300;
constexpr int GapGoalMs = 50;
constexpr int SettleMs = 2000;
constexpr int WatchAfterTurnMs = 1500;
constexpr int WatchIdleMs = 4000;
constexpr int LimitMs = 20000;
constexpr int DialogSettleMs = 500;

QElapsedTimer clock_;

double nowMs()
{
    return clock_.nsecsElapsed() / 1e6;
}

// The longest time between two ticks of a 10 ms timer since the last reset,
// and how much of it the GUI thread waited for a CPU (the machine's load).
class Heartbeat
{
public:
    Heartbeat()
    {
        m_timer.setInterval(HeartbeatMs);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double now = nowMs();
            const qint64 wait = cpuWaitNs();
            if (now - m_last > m_longest) {
                m_longest = now - m_last;
                m_longestWaitMs = (wait - m_lastWait) / 1e6;
            }
            m_last = now;
            m_lastWait = wait;
        });
        reset();
        m_timer.start();
    }
    void reset()
    {
        m_last = nowMs();
        m_lastWait = cpuWaitNs();
        m_longest = 0;
        m_longestWaitMs = 0;
    }
    double longest() const { return std::max(m_longest, nowMs() - m_last); }
    // The CPU wait within the longest gap.
    double longestWaitMs() const { return m_longestWaitMs; }

private:
    QTimer m_timer;
    double m_last = 0;
    qint64 m_lastWait = 0;
    double m_longest = 0;
    double m_longestWaitMs = 0;
};

void waitFor(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > LimitMs)
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// The one board item of the scene's items that embeds a widget, with a size.
BaseGraphicsItem *shownPlayer(MyScene *scene)
{
    for (QGraphicsItem *item : scene->items()) {
        auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item);
        if (proxy && proxy->widget() && proxy->isVisible() && !proxy->boundingRect().isEmpty())
            return dynamic_cast<BaseGraphicsItem *>(proxy->parentItem());
    }
    return nullptr;
}

// Paints of the board view's viewport, by the time they began.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *viewport) { viewport->installEventFilter(this); }
    std::function<void()> onPaint;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && onPaint)
            onPaint();
        return false;
    }
};

// Chooses the file in the media dialog once it is up, and notes when it
// accepts and when it has closed.
void answerMediaDialog(const QString &file, double *acceptedAt, double *closedAt, Heartbeat *heartbeat)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, file, acceptedAt, closedAt, heartbeat] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->deleteLater();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog->reject();
            return;
        }
        // The dialog is the board's one media dialog, which keeps the last
        // choice: the new one is made once its folder has loaded.
        dialog->selectFile(file);
        name->setText(file);
        QTimer::singleShot(DialogSettleMs, dialog, [dialog, closedAt, acceptedAt, heartbeat] {
            QObject::connect(dialog, &QDialog::finished, dialog, [closedAt] { *closedAt = nowMs(); });
            heartbeat->reset();
            *acceptedAt = nowMs();
            QMetaObject::invokeMethod(dialog, "accept");
        });
    });
    poll->start(20);
}

template <typename Item> int playersOf(MainPlayWindow &window)
{
    int count = 0;
    for (QGraphicsItem *item : window.scene()->items())
        count += dynamic_cast<Item *>(item) ? 1 : 0;
    return count;
}

struct Insertion
{
    double acceptToPaintMs = -1;
    double acceptToClosedMs = -1;
    double acceptToAddedMs = -1;
    double longestGapMs = 0;
    double longestGapWaitMs = 0;
};

Insertion insertThroughDialog(MainPlayWindow &window, PaintWatch &paints, Heartbeat &heartbeat, const QString &file)
{
    Insertion result;
    double acceptedAt = -1;
    double closedAt = -1;
    double addedAt = -1;
    double paintedAt = -1;
    paints.onPaint = [&] {
        if (acceptedAt >= 0 && paintedAt < 0 && shownPlayer(window.scene()))
            paintedAt = nowMs();
    };
    const int itemsBefore = window.scene()->items().size();
    const QMetaObject::Connection adding = QObject::connect(window.scene(), &QGraphicsScene::changed, [&] {
        if (addedAt < 0 && window.scene()->items().size() > itemsBefore)
            addedAt = nowMs();
    });
    answerMediaDialog(file, &acceptedAt, &closedAt, &heartbeat);
    emit window.moreToolsPanel()->signal_MultiMedia();
    const bool painted = waitUntil([&] { return paintedAt >= 0; });
    // Whatever the player still starts after it is on show.
    waitFor(1000);
    paints.onPaint = nullptr;
    QObject::disconnect(adding);
    if (painted) {
        result.acceptToPaintMs = paintedAt - acceptedAt;
        result.acceptToClosedMs = closedAt - acceptedAt;
        result.acceptToAddedMs = addedAt - acceptedAt;
    }
    result.longestGapMs = heartbeat.longest();
    result.longestGapWaitMs = heartbeat.longestWaitMs();
    return result;
}

void report(const char *what, const Insertion &insertion)
{
    if (insertion.acceptToPaintMs < 0)
        std::printf("%s: never painted within %d ms\n", what, LimitMs);
    else
        std::printf("%s: accept to painted %.0f ms (goal <= %d ms); longest GUI gap %.0f ms, %.0f ms of it "
                    "waiting for a CPU\n"
                    "  (the dialog closed after %.0f ms, the scene reported the new item after %.0f ms)\n",
                    what, insertion.acceptToPaintMs, InsertGoalMs, insertion.longestGapMs, insertion.longestGapWaitMs,
                    insertion.acceptToClosedMs, insertion.acceptToAddedMs);
}

} // namespace

int main(int argc, char **argv)
{
    // As the shell and the standalone board start.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    clock_.start();

    QTemporaryDir dir;
    const QString tone = dir.filePath("tone.wav");
    const QString clip = dir.filePath("clip.avi");
    if (!TestSupport::writeTone(tone, 2) || !TestSupport::writeMjpegAvi(clip, QSize(320, 180), 10, 20)) {
        std::fprintf(stderr, "cannot write the media\n");
        return 1;
    }

    const double making = nowMs();
    MainPlayWindow window;
    window.move(0, 0);
    window.showFullScreen();
    window.LoadFile(QString());
    std::printf("board window made and shown in %.0f ms\n", nowMs() - making);
    Heartbeat heartbeat;
    waitFor(argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : SettleMs);
    PaintWatch paints(window.view()->viewport());

    report("audio through the media dialog", insertThroughDialog(window, paints, heartbeat, tone));
    report("video through the media dialog", insertThroughDialog(window, paints, heartbeat, clip));
    std::printf("players on the page: %d audio, %d video (1 and 1 expected)\n", playersOf<AudioItem>(window),
                playersOf<VideoItem>(window));

    // A courseware page with one audio element, shown for the first time.
    SizeControl::getInstance()->setMediaFilePath(dir.path());
    auto page = std::make_unique<PPTEditSliderData>();
    page->id = QStringLiteral("audio-page");
    page->width = 1920;
    page->height = 1080;
    PPTEditSliderData::PPTElement element;
    element.id = QStringLiteral("audio-1");
    element.type = QStringLiteral("audio");
    element.left = 200;
    element.top = 200;
    element.width = 130;
    element.height = 68;
    Bralen::Kesh_Desktop::PPTData::PPTAudioInfo info;
    info.filename = QStringLiteral("tone.wav");
    element.audio.AudioInfo << info;
    page->addElement(&element);
    waitFor(500);
    heartbeat.reset();
    const double turning = nowMs();
    window.scene()->toggleScene(page.get());
    const double turned = nowMs() - turning;
    waitFor(WatchAfterTurnMs);
    std::printf("turning to a page with audio: the turn itself %.0f ms; longest GUI gap within %d ms %.0f ms "
                "(goal <= %d ms), %.0f ms of it waiting for a CPU\n",
                turned, WatchAfterTurnMs, heartbeat.longest(), GapGoalMs, heartbeat.longestWaitMs());
    heartbeat.reset();
    waitFor(WatchIdleMs);
    std::printf("the board left alone %d ms more: longest GUI gap %.0f ms, %.0f ms of it waiting for a CPU\n",
                WatchIdleMs, heartbeat.longest(), heartbeat.longestWaitMs());
    window.scene()->ClearAll();
    return 0;
}
