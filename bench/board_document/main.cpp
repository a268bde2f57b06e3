// The document manager on a courseware of 100 slides x 40 elements with 20
// pictures of about 200 KB, a video and an audio file: loadPPTFile until the
// first page is shown with its items built, against ReadPPT alone (median of
// five runs each), and the peak resident memory. Then PlayNext of one step of
// ten entrances on 960 x 540 pictures, from call to return.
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
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using Bralen::Kesh_Desktop::PPTData::PPTSlide;
using Bralen::Kesh_Desktop::PPTData::PPTTranslator;

namespace {

constexpr int Rounds = 5;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timeMs(std::function<void()> const &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

qint64 peakResidentKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A board window's share: scene, view, record manager, document manager.
struct Board
{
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
    MyScene scene;
    MyGraphicsView view;
    PPTDocManager manager;
};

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
    for (int round = 0; round < Rounds; ++round) {
        loads.push_back(loadOnce(file, shownPlace, pageCount, itemsBuilt));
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
        static_cast<PPTSlide &>(page) = tenPictureStep(QStringLiteral("picture-0.jpg"));
        for (auto &element : page.elements)
            element.image.imgPath = pictureFolder + QStringLiteral("/picture-0.jpg");
        page.initData();
        scene.toggleScene(&page);
        AnimationPlayer player;
        player.setPlayScene(&scene);
        player.addPlayList(page.id, page.animationSteps);
        player.toggleSlide(page.id);
        QCoreApplication::processEvents();
        plays.push_back(timeMs([&] { player.PlayNext(); }));
        copies.push_back(timeMs([] { SnapshotFiles::waitForWrites(); }));
        player.EndPlay();
        scene.ClearAll();
    }
    std::printf("PlayNext, 10 entrances on 960 x 540 pictures\n");
    std::printf("  call to return %8.1f ms (goal <= 100)\n", median(plays));
    std::printf("  PNG copies     %8.1f ms more, written off the GUI thread\n", median(copies));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    CommonUITool::fullSize = QSize(1920, 1080);
    SizeControl::getInstance()->InitSize(CommonUITool::fullSize);
    QTemporaryDir dir;
    commonToolkit::CONST_ResourceFolderPath = dir.filePath(QStringLiteral("board"));

    const QString file = writeBenchCourseware(dir.path());
    if (file.isEmpty()) {
        std::fprintf(stderr, "courseware not written\n");
        return 1;
    }
    benchLoad(dir, file);
    benchPlayNext(dir.filePath(QStringLiteral("media")));
    std::printf("peak resident memory %lld MB (goal <= 300)\n", peakResidentKiB() / 1024);
    return 0;
}
