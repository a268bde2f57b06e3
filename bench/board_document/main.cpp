// The document manager on a courseware of 100 slides x 40 elements with 20
// pictures of about 200 KB, a video and an audio file: loadPPTFile until the
// first page is shown with its items built, against ReadPPT alone (median of
// five runs each), and the peak resident memory. Then PlayNext of one step of
// ten entrances on 960 x 540 pictures, from call to return. Then the
// thumbnail worker: open to the first page while it starts, the median time
// from one thumbnail to the next over the 100 pages, the longest gap of a
// 10 ms heartbeat on the GUI thread while they render, and the resident
// memory after each of five open-and-clear cycles of the file.
//
//   build/bench/bench_board_document
#include "BenchCourseware.h"

#include "SteppedAnimationClock.h"
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "canvas/commonToolkit.h"
#include "pages/PPTEditSliderData.h"
#include "playback/AnimationPlayer.h"
#include "playback/PPTDocManager.h"
#include "playback/SnapshotFiles.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "undo/RecordManager.h"

#include "PPTData/PPTTranslator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using Bralen::Kesh_Desktop::PPTData::PPTSlide;
using Bralen::Kesh_Desktop::PPTData::PPTTranslator;

namespace {

constexpr int Rounds = 5;

// Sorts a copy and takes the middle value: 9, 3, 7, 5, 4 gives 5. For an even count it is the
// upper of the two middle values. The vector must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Measures elapsed time, not CPU time, so waiting for the disk or for another thread inside the
// work counts too.
double timeMs(std::function<void()> const &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// A "Vm...:" line of /proc/self/status in KiB.
qint64 memoryKiB(QByteArray const &field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The field includes its colon. A line such as "VmRSS:   2048 kB" is cut after the field,
        // trimmed and split at the space, leaving 2048.
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

qint64 peakResidentKiB()
{
    return memoryKiB("VmHWM:");
}

// A board window's share: scene, view, record manager, document manager.
struct Board
{
    // Wires the parts in the order scene, view, manager. The record manager is a singleton shared
    // by all boards, so a new board points it at its own scene, and the board's user calls
    // ReleaseInstance before the scene goes away.
    Board()
    {
        scene.setSceneRect(0, 0, 1920, 1080);
        view.setSceneData(&scene);
        view.setScene(&scene);
        RecordManager::GetInstance()->scene = &scene;
        manager.setScene(&scene);
        manager.setView(&view);
        manager.setRecordManager(RecordManager::GetInstance());
    }
    // Destruction runs in reverse: the manager goes first, then the view, and the scene they were
    // given last.
    MyScene scene;
    MyGraphicsView view;
    PPTDocManager manager;
};

// Loads the file on a fresh board. Only loadPPTFile is timed; building the board and clearing the
// document stay outside the figure. The slide numbers come from the signal and keep their old
// values if it is not emitted.
double loadOnce(QString const &file, int &shownPlace, int &pageCount, int &itemsBuilt)
{
    Board board;
    QObject::connect(&board.manager, &PPTDocManager::editSlideChanged, [&](int place, int count) {
        shownPlace = place;
        pageCount = count;
    });
    const double ms = timeMs([&] { board.manager.loadPPTFile(file); });
    itemsBuilt = board.scene.currentPage() ? board.scene.currentPage()->drawItems.size() : 0;
    board.manager.clearCurrentOpenFile();
    RecordManager::ReleaseInstance();
    return ms;
}

void benchLoad(QTemporaryDir const &dir, QString const &file)
{
    std::vector<double> loads;
    std::vector<double> reads;
    int shownPlace = 0;
    int pageCount = 0;
    int itemsBuilt = 0;
    // Loads and plain reads alternate, so a slow spell of the machine or a warming file cache
    // bears on both medians rather than on one side of the ratio.
    for (int round = 0; round < Rounds; ++round) {
        loads.push_back(loadOnce(file, shownPlace, pageCount, itemsBuilt));
        // Each read gets a folder of its own, read-0 to read-4, so none finds files unpacked by an
        // earlier round.
        const QString folder = dir.filePath(QStringLiteral("read-%1").arg(round));
        QList<PPTSlide> slides;
        QString media;
        reads.push_back(timeMs([&] { PPTTranslator::ReadPPT(slides, file, folder, media); }));
        QDir(folder).removeRecursively();
    }
    const double load = median(loads);
    const double read = median(reads);
    std::printf("courseware %lld KiB: editSlideChanged(%d, %d), %d items on page 1\n", QFileInfo(file).size() / 1024,
                shownPlace, pageCount, itemsBuilt);
    std::printf("  loadPPTFile  %8.1f ms (goal <= 800)\n", load);
    std::printf("  ReadPPT      %8.1f ms\n", read);
    std::printf("  ratio        %8.2f    (goal <= 1.5)\n", load / read);
}

void benchPlayNext(QString const &pictureFolder)
{
    SteppedAnimationClock clock;
    std::vector<double> plays;
    std::vector<double> copies;
    for (int round = 0; round < Rounds; ++round) {
        MyScene scene;
        scene.setSceneRect(0, 0, 1920, 1080);
        PPTEditSliderData page;
        // Assigns only the PPTSlide part of the page; the members PPTEditSliderData adds are left
        // as constructed.
        static_cast<PPTSlide &>(page) = tenPictureStep(QStringLiteral("picture-0.jpg"));
        // No courseware is loaded here, so the image paths are set by hand. The file name must
        // match one written by writeBenchCourseware into the media folder.
        for (auto &element : page.elements)
            element.image.imgPath = pictureFolder + QStringLiteral("/picture-0.jpg");
        page.initData();
        scene.toggleScene(&page);
        AnimationPlayer player;
        player.setPlayScene(&scene);
        player.addPlayList(page.id, page.animationSteps);
        player.toggleSlide(page.id);
        // Handles what the page switch has posted, so that this work does not fall into the timed
        // call.
        QCoreApplication::processEvents();
        plays.push_back(timeMs([&] { player.PlayNext(); }));
        // Timed right after PlayNext returns, so this is the remaining wait for the writes, not
        // their full duration.
        copies.push_back(timeMs([] { SnapshotFiles::waitForWrites(); }));
        player.EndPlay();
        // The page is declared after the scene and destroyed before it, so the scene is cleared
        // while the page still exists.
        scene.ClearAll();
    }
    std::printf("PlayNext, 10 entrances on 960 x 540 pictures\n");
    std::printf("  call to return %8.1f ms (goal <= 100)\n", median(plays));
    std::printf("  PNG copies     %8.1f ms more, written off the GUI thread\n", median(copies));
}

// Runs the event loop until every page has its thumbnail (two minutes at most).
void waitForThumbnails(PPTDocManager &manager, std::vector<qint64> const &arrivals)
{
    QEventLoop loop;
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    // With the loop as context the connection ends when this function returns, so the five cycles
    // do not pile up connections. The recorder in benchThumbnails was connected earlier and runs
    // first, so arrivals already counts the current thumbnail. The count is checked only on an
    // arrival; if the pages never complete, the timer ends the wait.
    QObject::connect(&manager, &PPTDocManager::addPPTPixmapWhileLoading, &loop, [&] {
        if (int(arrivals.size()) >= manager.getSlideCount())
            loop.quit();
    });
    loop.exec();
}

void benchThumbnails(QString const &file)
{
    Board board;
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> arrivals;
    QObject::connect(&board.manager, &PPTDocManager::addPPTPixmapWhileLoading,
                     [&](QPixmap const &, int, bool) { arrivals.push_back(clock.nsecsElapsed()); });
    QTimer heartbeat;
    // Qt's default coarse timers may be off by some per cent, which would blur the gaps measured
    // here.
    heartbeat.setTimerType(Qt::PreciseTimer);
    qint64 lastBeat = 0;
    qint64 longestGap = 0;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        // Zero means no beat yet; the first beat only sets the starting point.
        if (lastBeat)
            longestGap = std::max(longestGap, now - lastBeat);
        lastBeat = now;
    });
    std::vector<qint64> residents;
    for (int cycle = 0; cycle < Rounds; ++cycle) {
        // Without this the count from the cycle before would satisfy waitForThumbnails at the
        // first new thumbnail.
        arrivals.clear();
        const double open = timeMs([&] { board.manager.loadPPTFile(file); });
        // Started after the load returns, so the longest gap covers the thumbnail rendering and
        // not the blocking open. Later cycles run without the heartbeat and serve the memory
        // figures only.
        if (cycle == 0)
            heartbeat.start(10);
        waitForThumbnails(board.manager, arrivals);
        if (cycle == 0) {
            heartbeat.stop();
            std::vector<double> gaps;
            // Gaps lie between neighbours, so 100 arrivals give 99. With fewer than two arrivals
            // there is none, and -1 is printed.
            for (size_t i = 1; i < arrivals.size(); ++i)
                gaps.push_back((arrivals[i] - arrivals[i - 1]) / 1e6);
            std::printf("thumbnails of %zu pages at 500 x 281 from 1920 x 1080\n", arrivals.size());
            std::printf("  open to first page   %8.1f ms (goal <= 1000)\n", open);
            std::printf("  per thumbnail median %8.1f ms (goal <= 100)\n", gaps.empty() ? -1.0 : median(gaps));
            // Beats 37 ms apart, for example, are printed as a stall of 27 ms.
            std::printf("  longest heartbeat gap %7.1f ms, a stall of %.1f ms over the 10 ms beat (goal <= 50)\n",
                        longestGap / 1e6, longestGap / 1e6 - 10);
        }
        board.manager.clearCurrentOpenFile();
        // Objects released with deleteLater would otherwise still wait for the event loop and be
        // counted as resident memory.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        residents.push_back(memoryKiB("VmRSS:"));
    }
    std::printf("  resident after open and clear:");
    for (qint64 kib : residents)
        std::printf(" %lld", kib / 1024);
    // Compares the fifth cycle with the first, which already contains one-time costs, so the ratio
    // shows growth from repeated opening: 210 MB after 200 MB gives 1.05.
    std::printf(" MB; last / first %.3f (goal <= 1.10)\n", double(residents.back()) / residents.front());
    RecordManager::ReleaseInstance();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    CommonUITool::fullSize = QSize(1920, 1080);
    SizeControl::getInstance()->InitSize(CommonUITool::fullSize);
    QTemporaryDir dir;
    // Set before any board exists, and inside the temporary folder, so it is removed along with
    // it.
    commonToolkit::CONST_ResourceFolderPath = dir.filePath(QStringLiteral("board"));

    const QString file = writeBenchCourseware(dir.path());
    if (file.isEmpty()) {
        std::fprintf(stderr, "courseware not written\n");
        return 1;
    }
    benchLoad(dir, file);
    benchPlayNext(dir.filePath(QStringLiteral("media")));
    benchThumbnails(file);
    // The peak belongs to the whole process, so it is read last and also covers writing the
    // courseware.
    std::printf("peak resident memory %lld MB (goal <= 300)\n", peakResidentKiB() / 1024);
    return 0;
}
