// Video player frame path under Xvfb: a generated 1920 x 1080 Motion-JPEG
// clip of 4 s at 25 frames/s plays in a 960 x 600 player. Prints the GUI
// thread's time per frame (conversion, fitting, provider, reload of the QML
// picture), the frames shown per frame decoded and the longest GUI stall,
// with the events the GUI thread handled during that stall.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_board_media

#include "CpuWait.h"
#include "EventTimingApplication.h"

#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "media/FrameConverter.h"
#include "media/VideoControlWidget.h"
#include "media/VideoSurface.h"

#include "MediaFixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int FramesPerSecond = 25;
constexpr int FrameCount = 100;
constexpr int PlayLimitMs = 20000;
constexpr int StallGoalMs = 40;
const QSize ClipSize(1920, 1080);

QImage numberedFrame(int frame)
{
    QImage image(ClipSize, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(frame * 7 % 360, 160, 200));
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(300);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(frame));
    return image;
}

// Stands between the media player and the player's own surface and times
// how long the GUI thread takes to take each frame. After the clip's end it
// passes nothing on: the player's own rewind there is not part of the run.
class TimingSurface : public QAbstractVideoSurface
{
public:
    TimingSurface(VideoSurface *inner, const QElapsedTimer &clock)
        : m_inner(inner)
        , m_clock(clock)
    {
    }

    QList<QVideoFrame::PixelFormat> supportedPixelFormats(QAbstractVideoBuffer::HandleType type) const override
    {
        return m_inner->supportedPixelFormats(type);
    }

    bool present(const QVideoFrame &frame) override
    {
        if (!counting)
            return true;
        const qint64 start = m_clock.nsecsElapsed();
        const bool taken = m_inner->present(frame);
        costs.push_back((m_clock.nsecsElapsed() - start) / 1e6);
        return taken;
    }

    bool counting = false;
    std::vector<double> costs;

private:
    VideoSurface *m_inner;
    const QElapsedTimer &m_clock;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double longest(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

} // namespace

int main(int argc, char **argv)
{
    TestSupport::skipKernelDisplaySink();
    EventTimingApplication app(argc, argv);
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
    CommonUITool::fullSize = QSize(1920, 1080);

    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.avi");
    QElapsedTimer writing;
    writing.start();
    if (!TestSupport::writeMjpegAvi(clip, ClipSize, FramesPerSecond, FrameCount, numberedFrame)) {
        std::fprintf(stderr, "cannot write the clip\n");
        return 1;
    }
    std::printf("clip: %d frames of %dx%d at %d frames/s written in %lld ms\n", FrameCount, ClipSize.width(),
                ClipSize.height(), FramesPerSecond, writing.elapsed());

    VideoControlWidget player(nullptr, clip);
    player.resize(960, 600);
    player.show();
    // The player takes its file, and gives its frames to its surface, on a
    // turn after it is made.
    while (player.player()->media().isNull())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    TimingSurface timing(player.surface(), app.clock());
    player.player()->setVideoOutput(&timing);

    // Showing a converted picture: from the start of the event that brings
    // it to the GUI thread until the player has handed it to its face. The
    // player's own handler runs first, being connected first.
    std::vector<double> showingCosts;
    QObject::connect(player.converter(), &FrameConverter::converted, &player,
                     [&] { showingCosts.push_back((app.clock().nsecsElapsed() - app.dispatchStart()) / 1e6); });
    // A picture counts as shown once the face has rendered after its reload.
    bool reloaded = false;
    int shown = 0;
    QObject::connect(&player, &VideoControlWidget::callQmlRefeshImg, &player, [&] { reloaded = true; });
    QObject::connect(
        player.quickWindow(), &QQuickWindow::afterRendering, &player,
        [&] {
            if (reloaded && timing.counting)
                ++shown;
            reloaded = false;
        },
        Qt::DirectConnection);

    QSignalSpy loaded(&player, &VideoControlWidget::sigInitSuccessful);
    if (!loaded.wait(PlayLimitMs)) {
        std::fprintf(stderr, "the clip did not load\n");
        return 1;
    }

    // The status reports carry the status of their moment: the player's own
    // pause at the end moves it on at once.
    bool reachedEnd = false;
    QObject::connect(player.player(), &QMediaPlayer::mediaStatusChanged, &player,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia)
                             reachedEnd = true;
                     });

    // The event loop's longest gap while the clip plays, from the moment
    // playback is asked for.
    qint64 lastTick = 0;
    qint64 lastWait = 0;
    qint64 longestGap = 0;
    qint64 longestGapEnd = 0;
    qint64 longestGapWait = 0;
    int gapsOverGoal = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = app.clock().nsecsElapsed();
        const qint64 wait = cpuWaitNs();
        if (now - lastTick > StallGoalMs * 1000000)
            ++gapsOverGoal;
        if (now - lastTick > longestGap) {
            longestGap = now - lastTick;
            longestGapEnd = now;
            longestGapWait = wait - lastWait;
        }
        lastTick = now;
        lastWait = wait;
    });

    app.startRecording();
    timing.counting = true;
    showingCosts.clear();
    shown = 0;
    lastTick = app.clock().nsecsElapsed();
    lastWait = cpuWaitNs();
    const qint64 waitAtStart = lastWait;
    ticker.start();
    const qint64 playStart = lastTick;
    player.onVideoPlay(true);
    QElapsedTimer playing;
    playing.start();
    while (!reachedEnd && playing.elapsed() < PlayLimitMs)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 playedMs = playing.elapsed();
    const qint64 waitedMs = (cpuWaitNs() - waitAtStart) / 1000000;
    // The frames taken before the end are converted and shown still.
    timing.counting = false;
    while (!player.converter()->isIdle() && playing.elapsed() < PlayLimitMs)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    QElapsedTimer draining;
    draining.start();
    while (draining.elapsed() < 200)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    ticker.stop();
    app.stopRecording();

    if (!reachedEnd) {
        std::fprintf(stderr, "the clip did not end within %d ms\n", PlayLimitMs);
        return 1;
    }
    const auto decoded = int(timing.costs.size());
    const double taking = median(timing.costs);
    const double showing = median(showingCosts);
    std::printf("played to the end in %lld ms; the GUI thread waited %lld ms of it for a CPU\n", playedMs, waitedMs);
    std::printf("frames decoded: %d of %d\n", decoded, FrameCount);
    std::printf("frames converted: %d\n", int(showingCosts.size()));
    std::printf("frames shown: %d (%.1f %% of decoded)\n", shown, decoded ? 100.0 * shown / decoded : 0.0);
    std::printf("GUI time per frame: median %.2f ms = taking the frame %.2f + showing its picture %.2f "
                "(longest %.2f and %.2f; goal: median <= 10 ms)\n",
                taking + showing, taking, showing, longest(timing.costs), longest(showingCosts));
    std::printf("face render and window flush per frame: median %.2f and %.2f ms\n",
                app.medianMs(&player, QEvent::Timer), app.medianMs(&player, QEvent::UpdateRequest));
    std::printf("longest GUI stall: %.1f ms, %.1f ms after play was asked for (goal <= %d ms); %d stalls over %d ms\n",
                longestGap / 1e6, (longestGapEnd - longestGap - playStart) / 1e6, StallGoalMs, gapsOverGoal,
                StallGoalMs);
    std::printf("  of which %.1f ms waiting for a CPU\n", longestGapWait / 1e6);
    app.printEventsBetween(longestGapEnd - longestGap, longestGapEnd);
    app.printBusiestKinds(6);
    return 0;
}
