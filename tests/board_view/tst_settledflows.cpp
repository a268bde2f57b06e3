// The pen's paints come from the settled page whatever the teacher did
// before on a written page: a select click on the empty board, a band over
// the ink, an eraser sweep, undo and redo, a page switch and back, a teaching
// tool opened, moved and closed, a picture or a shape added. The screen then
// shows what a full repaint shows. Ink written across the compass's legs, far
// outside the compass's own rectangle, stays under them while it is written
// and after the pen lifts, and so does ink written across the new part of a
// ruler or set square stretched while the pen stayed chosen, also after a page
// switch and back. On a page that holds a video and an animated picture the
// pen paints from the settled page wherever it writes while they rest, and
// away from them while they play; the screen never shows an old frame of
// them.
#include "ScreenCheck.h"
#include "ViewBoard.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/GraphicsItemTypes.h"
#include "input/InputConstants.h"
#include "input/UIManager.h"
#include "media/AudioControlWidget.h"
#include "media/AudioItem.h"
#include "media/GifFrames.h"
#include "media/GifItem.h"
#include "media/VideoControlWidget.h"
#include "media/VideoItem.h"
#include "scene/PaintedExtent.h"
#include "scene/SettledPageTally.h"
#include "tools/FlatTeachingTool.h"

#include "MediaFixtures.h"
#include "TestRegistry.h"

#include <QDeadlineTimer>
#include <QMovie>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// What the strokes of a flow are written over: rows of waves.
void writeWaves(ViewBoard &board, int rows)
{
    board.view.DrawPenPath();
    for (int row = 0; row < rows; ++row) {
        const QPointF start(260 + 17 * row, 180 + 45 * row);
        board.press(start);
        for (int i = 1; i < 30; ++i)
            board.move(start + QPointF(40 * i, 18 * std::sin(i * 0.7 + row)));
        board.release(start + QPointF(40 * 30, 0));
    }
    QCoreApplication::processEvents();
}

// A stroke written point by point, each point painted before the next comes;
// the pen is still down at the end.
void writeSlowly(ViewBoard &board, QPointF start, QPointF step, int points)
{
    board.press(start);
    for (int i = 1; i < points; ++i) {
        board.move(start + step * i + QPointF(0, 14 * std::sin(i * 0.4)));
        QTest::qWait(int(InputConstants::PenFrameMs) + 1);
    }
}

BaseGraphicsItem *teachingTool(ViewBoard const &board)
{
    const QList<BaseGraphicsItem *> tools = board.itemsOfType({BoardItemType::TeachingTool});
    for (BaseGraphicsItem *tool : tools) {
        if (!tool->parentItem())
            return tool;
    }
    return nullptr;
}

// Where the animated picture stands: small enough for one stroke to sweep
// all of it.
const QRectF GifPlace(1640, 880, 24, 24);

// The media of a page, made once.
struct MediaFiles
{
    QTemporaryDir dir;
    QString video = dir.filePath(QStringLiteral("clip.avi"));
    QString gif = dir.filePath(QStringLiteral("blink.gif"));
    QString audio = dir.filePath(QStringLiteral("tone.wav"));
    bool written = TestSupport::writeMjpegAvi(video, QSize(320, 180), 10, 100) &&
                   TestSupport::writeGif(gif, GifPlace.size().toSize(), {Qt::red, Qt::blue, Qt::green, Qt::yellow}) &&
                   TestSupport::writeTone(audio, 30);
};

// A video (in the middle of the screen, 960 x 540) with an audio player
// over its middle, and the animated picture, on the page on show.

class MediaOnPage
{
public:
    static constexpr int LoadTimeoutMs = 60000;

    // Without players, the animated picture alone.
    MediaOnPage(ViewBoard &board, MediaFiles const &files, bool withPlayers = true)
    {
        gif = new GifItem(files.gif);
        gif->setTopLeftPt(GifPlace.topLeft());
        board.scene.addNewItem(gif, false, true);
        if (!withPlayers) {
            loadedInTime = true;
            return;
        }
        video = new VideoItem;
        video->setPlayPath(files.video);
        video->InitConTrolWidget();
        QSignalSpy loaded(video->player(), &VideoControlWidget::sigInitSuccessful);
        board.scene.addNewItem(video, false, true);
        audio = new AudioItem;
        audio->setPlayPath(files.audio);
        audio->InitConTrolWidget();
        board.scene.addNewItem(audio, false, true);
        loadedInTime = loaded.wait(LoadTimeoutMs);
        // The audio player shows its length once it has loaded.
        QDeadlineTimer deadline(LoadTimeoutMs);
        while (audio->player()->player()->duration() <= 0 && !deadline.hasExpired())
            QTest::qWait(20);
        loadedInTime = loadedInTime && !deadline.hasExpired();
        QTest::qWait(100);
    }

    void play(bool playing)
    {
        gif->frames()->setPaused(!playing);
        if (video)
            video->player()->onVideoPlay(playing);
        if (audio)
            audio->player()->setIsPlay(playing);
    }
    bool playing() const { return gif->frames()->state() == QMovie::Running; }
    // Paused, they may still show a first frame that came late (a loaded
    // machine): waits until none has repainted itself for a second.
    void waitUntilResting(MyScene &scene)
    {
        QSignalSpy repaints(&scene, &MyScene::itemRepaintsItself);
        QDeadlineTimer deadline(LoadTimeoutMs);
        int seen = -1;
        while (seen != repaints.count() && !deadline.hasExpired()) {
            seen = repaints.count();
            QTest::qWait(1000);
        }
    }
    QSet<BaseGraphicsItem *> all() const { return {gif, video, audio}; }
    // They all stand still and their last repaints are on the screen: what
    // the screen shows can then be held against a full repaint.
    void holdStill()
    {
        const bool wasPlaying = playing();
        play(false);
        QTest::qWait(wasPlaying ? 300 : 50);
    }

    GifItem *gif = nullptr;
    VideoItem *video = nullptr;
    AudioItem *audio = nullptr;
    bool loadedInTime = false;
};

constexpr int RulerIndex = 0;
constexpr int SetSquareIndex = 1;
constexpr int CompassIndex = 4;

} // namespace

class ViewSettledFlowsTest : public QObject
{
    Q_OBJECT
private slots:
    void penPaintsFromTheSettledPageAfter_data();
    void penPaintsFromTheSettledPageAfter();
    void inkAcrossTheCompassLegsStaysUnderThem();
    void inkAcrossAToolStretchedWithThePenChosen_data();
    void inkAcrossAToolStretchedWithThePenChosen();
    void initTestCase();
    void penOnAPageWithMedia_data();
    void penOnAPageWithMedia();
    void toolDragHoldsThePageOverMediaAtRest_data();
    void toolDragHoldsThePageOverMediaAtRest();
    void walkWithMediaShowsWhatAFullRepaintShows();

private:
    std::unique_ptr<MediaFiles> m_media;
};

void ViewSettledFlowsTest::initTestCase()
{
    TestSupport::skipKernelDisplaySink();
    m_media = std::make_unique<MediaFiles>();
    QVERIFY(m_media->written);
}

void ViewSettledFlowsTest::penPaintsFromTheSettledPageAfter_data()
{
    QTest::addColumn<QString>("flow");
    for (const char *flow :
         {"nothing", "a select click on the empty board", "a band over the ink", "an eraser sweep", "undo and redo",
          "a page switch and back", "the ruler opened, moved and closed", "a set square dragged by its own shape",
          "the compass opened and closed", "a picture added", "a shape drawn"})
        QTest::newRow(flow) << QString::fromLatin1(flow);
}

void ViewSettledFlowsTest::penPaintsFromTheSettledPageAfter()
{
    QFETCH(QString, flow);
    ViewBoard board;
    board.addPage(QStringLiteral("page-2"));
    writeWaves(board, 12);
    if (flow == "a select click on the empty board") {
        board.view.StartSelect();
        board.drag(QPointF(1700, 950), QPointF(1700, 950), 1);
    } else if (flow == "a band over the ink") {
        board.view.StartSelect();
        board.drag(QPointF(200, 150), QPointF(900, 500), 6);
        QVERIFY(!board.selection().isEmpty());
    } else if (flow == "an eraser sweep") {
        board.view.StartErase();
        board.drag(QPointF(500, 150), QPointF(560, 600), 8);
    } else if (flow == "undo and redo") {
        QVERIFY(board.undo());
        QVERIFY(board.redo());
    } else if (flow == "a page switch and back") {
        board.showPage(QStringLiteral("page-2"));
        QCoreApplication::processEvents();
        board.showPage(QStringLiteral("page-1"));
    } else if (flow == "the ruler opened, moved and closed") {
        board.scene.addChiGuiItem(RulerIndex);
        BaseGraphicsItem *ruler = teachingTool(board);
        QVERIFY(ruler);
        QCoreApplication::processEvents();
        ruler->moveBy(-120, 80);
        QCoreApplication::processEvents();
        board.scene.removeNewItem(ruler, false);
    } else if (flow == "a set square dragged by its own shape") {
        // The page under a tool dragged by its own shape is held as a picture.
        board.scene.addChiGuiItem(SetSquareIndex);
        BaseGraphicsItem *setSquare = teachingTool(board);
        QVERIFY(setSquare);
        QCoreApplication::processEvents();
        QVERIFY(QMetaObject::invokeMethod(setSquare, "reshapeStarted"));
        QVERIFY(board.view.holdsPageUnderTool());
        for (int step = 0; step < 5; ++step) {
            setSquare->moveBy(-30, 20);
            QCoreApplication::processEvents();
        }
        QVERIFY(QMetaObject::invokeMethod(setSquare, "reshapeEnded"));
        QVERIFY(!board.view.holdsPageUnderTool());
    } else if (flow == "the compass opened and closed") {
        board.scene.addChiGuiItem(CompassIndex);
        BaseGraphicsItem *compass = teachingTool(board);
        QVERIFY(compass);
        QCoreApplication::processEvents();
        board.scene.removeNewItem(compass, false);
    } else if (flow == "a picture added") {
        QPixmap picture(300, 200);
        picture.fill(QColor(40, 160, 90));
        board.scene.addPixmap(picture);
    } else if (flow == "a shape drawn") {
        board.view.DrawGraphics(GIT_Shape, QStringLiteral("rectangle"), GS_Rect);
        board.drag(QPointF(1300, 700), QPointF(1600, 900), 4);
        QTRY_COMPARE(board.view.currentOperationType(), UOT_Select);
    }
    board.view.DrawPenPath();
    QTest::qWait(50);

    SettledPageTally const &tally = board.view.settledPageTally();
    const int servedBefore = tally.served();
    const int fellBackBefore = tally.fellBack();
    writeSlowly(board, QPointF(300, 320), QPointF(22, 3), 40);
    const int served = tally.served() - servedBefore;
    const int fellBack = tally.fellBack() - fellBackBefore;
    // A stroke's first paint reaches past the place of its first piece, as
    // on a page nothing was done to.
    QVERIFY2(served > 30 && fellBack <= 1,
             qPrintable(QStringLiteral("%1 paints served, %2 fell back").arg(served).arg(fellBack)));
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("settled-flow-writing")), 0);
    board.release(QPointF(300 + 22 * 40, 440));
    QTest::qWait(50);
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("settled-flow-written")), 0);
}

void ViewSettledFlowsTest::inkAcrossTheCompassLegsStaysUnderThem()
{
    ViewBoard board;
    writeWaves(board, 4);
    board.scene.addChiGuiItem(CompassIndex);
    BaseGraphicsItem *compass = teachingTool(board);
    QVERIFY(compass);
    QCoreApplication::processEvents();
    // The legs reach far below the compass's own rectangle.
    const QRectF own = compass->sceneBoundingRect();
    const QRectF legs = compass->mapRectToScene(compass->childrenBoundingRect());
    QVERIFY2(legs.bottom() > own.bottom() + 200,
             qPrintable(QStringLiteral("%1 %2").arg(own.bottom()).arg(legs.bottom())));

    // Across both legs, well below the compass's rectangle.
    board.view.DrawPenPath();
    const double y = own.bottom() + 0.6 * (legs.bottom() - own.bottom());
    const QPointF start(legs.left() - 80, y);
    writeSlowly(board, start, QPointF((legs.width() + 160) / 40, 0), 41);
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("compass-ink-writing")), 0);
    board.release(start + QPointF(legs.width() + 160, 0));
    QTest::qWait(50);
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("compass-ink-written")), 0);
}

void ViewSettledFlowsTest::inkAcrossAToolStretchedWithThePenChosen_data()
{
    // The stretch icon in the tool's own coordinates, the drag that
    // stretches it and, from the icon, where the ink crosses the new part.
    QTest::addColumn<int>("toolIndex");
    QTest::addColumn<QPointF>("icon");
    QTest::addColumn<QPointF>("stretch");
    QTest::addColumn<QPointF>("across");
    QTest::addColumn<bool>("pageSwitch");
    const QPointF rulerIcon(565 - 60 + 25, 105);
    QTest::newRow("the ruler") << RulerIndex << rulerIcon << QPointF(300, 0) << QPointF(150, 0) << false;
    // It grows up and to the right about its right-angle corner.
    QTest::newRow("the set square") << SetSquareIndex << QPointF(146 + 25, 145 + 25) << QPointF(0, -250)
                                    << QPointF(-70, -270) << false;
    // The tool goes and comes back with its page.
    QTest::newRow("the ruler, then a page switch and back")
        << RulerIndex << rulerIcon << QPointF(300, 0) << QPointF(150, 0) << true;
}

// A tool stretched while the pen stays chosen (it takes the drag of its own
// icon under any tool) stays above the ink written across its new part,
// while the pen is down and after it lifts; the pen's paints away from it
// still come from the settled page.
void ViewSettledFlowsTest::inkAcrossAToolStretchedWithThePenChosen()
{
    QFETCH(int, toolIndex);
    QFETCH(QPointF, icon);
    QFETCH(QPointF, stretch);
    QFETCH(QPointF, across);
    QFETCH(bool, pageSwitch);
    ViewBoard board;
    board.addPage(QStringLiteral("page-2"));
    writeWaves(board, 4);
    board.scene.addChiGuiItem(toolIndex);
    auto *tool = dynamic_cast<FlatTeachingTool *>(teachingTool(board));
    QVERIFY(tool);
    // The tool lays out its icons at its first paint; a stroke away from it
    // has the pen's paints come from the settled page.
    QTest::qWait(50);
    writeSlowly(board, QPointF(300, 950), QPointF(20, 0), 20);
    board.release(QPointF(700, 950));
    QTest::qWait(50);

    const QRectF before = PaintedExtent::inScene(tool);
    const QPointF press = tool->mapToScene(icon);
    board.drag(press, press + stretch, 10);
    QVERIFY(!tool->isPressed());
    const QRectF after = PaintedExtent::inScene(tool);
    QVERIFY2(after.width() * after.height() > 1.5 * before.width() * before.height(),
             qPrintable(QStringLiteral("not stretched: %1 x %2").arg(after.width()).arg(after.height())));
    QTest::qWait(50);
    if (pageSwitch) {
        board.showPage(QStringLiteral("page-2"));
        QCoreApplication::processEvents();
        board.showPage(QStringLiteral("page-1"));
        QTest::qWait(50);
        QCOMPARE(tool->scene(), &board.scene);
    }

    // Ink across the new part, beginning and ending beside the tool.
    const QPointF middle = press + across;
    QVERIFY2(tool->contains(tool->mapFromScene(middle)) && !before.contains(middle),
             "the ink does not cross the new part");
    const QPointF start(after.left() - 120, middle.y());
    const QPointF step((after.width() + 240) / 40, 0);
    writeSlowly(board, start, step, 41);
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("stretched-tool-writing"), true), 0);
    board.release(start + step * 40);
    QTest::qWait(50);
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("stretched-tool-written"), true), 0);

    // Away from the tool the pen still paints from the settled page.
    SettledPageTally const &tally = board.view.settledPageTally();
    const int servedBefore = tally.served();
    const int fellBackBefore = tally.fellBack();
    writeSlowly(board, QPointF(300, 1000), QPointF(20, 0), 40);
    board.release(QPointF(1100, 1000));
    QTest::qWait(50);
    const int served = tally.served() - servedBefore;
    const int fellBack = tally.fellBack() - fellBackBefore;
    QVERIFY2(served > 30 && fellBack <= 1,
             qPrintable(QStringLiteral("%1 paints served, %2 fell back").arg(served).arg(fellBack)));

    // Across that ink beside the tool (after a page switch, ink written
    // then lies above the tool), which stays whole under the new stroke.
    const QPointF down(after.left() - 60, middle.y() - 150);
    writeSlowly(board, down, QPointF(0, 10), 31);
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("beside-tool-writing"), true), 0);
    board.release(down + QPointF(0, 300));
    QTest::qWait(50);
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("beside-tool-written"), true), 0);
}

void ViewSettledFlowsTest::penOnAPageWithMedia_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("step");
    const QPointF beside(300, 950);
    const QPointF acrossVideo(300, 540);
    const QPointF acrossGif = GifPlace.center() - QPointF(60, 0);
    for (bool playing : {false, true}) {
        const char *state = playing ? "playing" : "resting";
        QTest::addRow("%s, pen beside them", state) << playing << beside << QPointF(22, 0);
        QTest::addRow("%s, pen across the video", state) << playing << acrossVideo << QPointF(35, 0);
        // The stroke's places cover all of the picture: its frames then
        // repaint within them.
        QTest::addRow("%s, pen sweeping the picture", state) << playing << acrossGif << QPointF(3, 0);
    }
}

void ViewSettledFlowsTest::penOnAPageWithMedia()
{
    QFETCH(bool, playing);
    QFETCH(QPointF, start);
    QFETCH(QPointF, step);
    ViewBoard board;
    writeWaves(board, 10);
    MediaOnPage media(board, *m_media);
    QVERIFY(media.loadedInTime);
    media.play(playing);
    if (!playing)
        media.waitUntilResting(board.scene);
    board.view.DrawPenPath();
    QTest::qWait(300);

    SettledPageTally const &tally = board.view.settledPageTally();
    const int servedBefore = tally.served();
    const int fellBackBefore = tally.fellBack();
    QSignalSpy repaints(&board.scene, &MyScene::itemRepaintsItself);
    constexpr int Points = 40;
    writeSlowly(board, start, step, Points);
    const int served = tally.served() - servedBefore;
    const int fellBack = tally.fellBack() - fellBackBefore;
    QCOMPARE(media.playing(), playing);
    // Each of them says so when it repaints on its own: playing, all do.
    QSet<BaseGraphicsItem *> repainted;
    for (QList<QVariant> const &repaint : qAsConst(repaints))
        repainted << repaint.at(0).value<BaseGraphicsItem *>();
    QCOMPARE(repainted, playing ? media.all() : QSet<BaseGraphicsItem *>());
    // Playing, each of their frames is painted as usual, with whatever the
    // pen wrote meanwhile, and the pen's paints between them come from the
    // settled page, over them too.
    QVERIFY2(served > (playing ? 15 : 30) && (playing || fellBack <= 1),
             qPrintable(QStringLiteral("%1 paints served, %2 fell back").arg(served).arg(fellBack)));
    media.holdStill();
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("media-pen-writing")), 0);
    media.play(playing);
    board.release(start + step * Points);
    QTest::qWait(300);
    media.holdStill();
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("media-pen-written")), 0);
}

void ViewSettledFlowsTest::toolDragHoldsThePageOverMediaAtRest_data()
{
    QTest::addColumn<bool>("players");
    QTest::addColumn<bool>("playing");
    QTest::newRow("a resting picture") << false << false;
    QTest::newRow("a playing picture") << false << true;
    // Their faces render as the picture of the page is taken.
    QTest::newRow("resting players and a picture") << true << false;
    QTest::newRow("playing players and a picture") << true << true;
}

void ViewSettledFlowsTest::toolDragHoldsThePageOverMediaAtRest()
{
    QFETCH(bool, players);
    QFETCH(bool, playing);
    ViewBoard board;
    writeWaves(board, 6);
    MediaOnPage media(board, *m_media, players);
    QVERIFY(media.loadedInTime);
    media.play(playing);
    if (!playing)
        media.waitUntilResting(board.scene);
    board.scene.addChiGuiItem(SetSquareIndex);
    BaseGraphicsItem *setSquare = teachingTool(board);
    QVERIFY(setSquare);
    QTest::qWait(300);
    QVERIFY(QMetaObject::invokeMethod(setSquare, "reshapeStarted"));
    QVERIFY(board.view.holdsPageUnderTool());
    for (int step = 0; step < 6; ++step) {
        setSquare->moveBy(-30, 20);
        QTest::qWait(60);
    }
    // A frame of theirs lets go of the page held under the tool.
    QCOMPARE(board.view.holdsPageUnderTool(), !playing);
    media.holdStill();
    QCOMPARE(ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("media-tool-drag")), 0);
    QVERIFY(QMetaObject::invokeMethod(setSquare, "reshapeEnded"));
}

void ViewSettledFlowsTest::walkWithMediaShowsWhatAFullRepaintShows()
{
    // A walk that sweeps the picture while it plays.
    QRandomGenerator random(64);
    ViewBoard board;
    board.addPage(QStringLiteral("page-2"));
    writeWaves(board, 6);
    MediaOnPage media(board, *m_media);
    QVERIFY(media.loadedInTime);
    QStringList steps;
    bool playing = false;
    const auto screenIsRight = [&] {
        media.holdStill();
        const bool right = ScreenCheck::differingFromFullRepaint(board.view, QStringLiteral("media-walk")) == 0;
        media.play(playing);
        return right;
    };
    for (int action = 0; action < 16; ++action) {
        switch (random.bounded(4)) {
        case 0:
            playing = !playing;
            steps << (playing ? QStringLiteral("play") : QStringLiteral("pause"));
            media.play(playing);
            break;
        case 1:
            steps << QStringLiteral("select click");
            board.view.StartSelect();
            board.drag(QPointF(100, 1000), QPointF(100, 1000), 1);
            break;
        case 2:
            steps << QStringLiteral("page switch and back");
            board.showPage(QStringLiteral("page-2"));
            QCoreApplication::processEvents();
            board.showPage(QStringLiteral("page-1"));
            break;
        default: {
            // Sweeping all of the animated picture, or anywhere.
            const bool sweep = random.bounded(2) == 0;
            const QPointF start = sweep ? GifPlace.center() + QPointF(random.bounded(-70, -60), random.bounded(-5, 5))
                                        : QPointF(random.bounded(200, 1600), random.bounded(100, 1000));
            const QPointF step = sweep ? QPointF(5, 0) : QPointF(random.bounded(-6, 30), random.bounded(-12, 12));
            steps << QStringLiteral("pen from %1,%2").arg(start.x()).arg(start.y());
            board.view.DrawPenPath();
            writeSlowly(board, start, step, 25);
            QVERIFY2(screenIsRight(), qPrintable(steps.join("; ") + QStringLiteral(", the pen still down")));
            board.release(start + step * 25);
            break;
        }
        }
        QTest::qWait(200);
        QVERIFY2(screenIsRight(), qPrintable(steps.join("; ")));
    }
}

TAVLO_TEST_CLASS(ViewSettledFlowsTest);
#include "tst_settledflows.moc"
