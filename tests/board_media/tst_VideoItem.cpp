// The video item: standing on the page at once, recorded drags, scaling, full
// screen through the board window's host, pausing, screenshots and the
// courseware form built by the item factory.

#include "MediaTestKit.h"

#include "canvas/ImageItem.h"
#include "canvas/SizeControl.h"
#include "input/UIManager.h"
#include "media/VideoControlWidget.h"
#include "media/VideoItem.h"
#include "pages/LessonBounds.h"
#include "selection/GraphicsItemFactory.h"
#include "undo/RecordManager.h"
#include "undo/RecordShapeMoveData.h"
#include "window/ViewManager.h"

#include "MediaFixtures.h"
#include "TestRegistry.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QMainWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace MediaTestKit;
using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;

namespace {

// Where a new video stands: 960 by 540 in the middle of a 1920 by 1080 page, with margins of 480
// and 270.
const QRectF PageRect(480, 270, 960, 540);

// A courseware video element on the short clip.
PPTElement coursewareVideo(const QString &id, const QRectF &box)
{
    PPTElement element;
    element.id = id;
    element.type = QStringLiteral("video");
    element.left = box.left();
    element.top = box.top();
    element.width = box.width();
    element.height = box.height();
    Bralen::Kesh_Desktop::PPTData::PPTAudioInfo info;
    // A bare name, found in the folder that initTestCase sets as the media folder.
    info.filename = QStringLiteral("short.avi");
    element.audio.AudioInfo << info;
    return element;
}

// Counts direct children only. The tests use it to show that loading or replaying does not put a
// second proxy on the item.
int proxiesOf(QGraphicsItem *item)
{
    int count = 0;
    for (QGraphicsItem *child : item->childItems())
        count += dynamic_cast<QGraphicsProxyWidget *>(child) ? 1 : 0;
    return count;
}

} // namespace

// Every test starts with a fresh scene and view, but RecordManager is a singleton that outlives
// them, so undo counts are compared with a value taken at the start of the step. Most tests stand
// in for the player by emitting its signals and then read the item's boundingRect, which carries
// its place on the page.
class VideoItemTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fileVideoStandsCentredAtOnce();
    void recordedDragLeavesOneMoveRecord();
    void unrecordedDragSnapsBackAtTheNextDrag();
    void recordedScaleIsTheNewBase();
    void fullScreenKeepsPlayingAndReturnsToThePage();
    void leavingThePagePausesAndScreenshotsAddPictures();
    void turningThePageAndBackKeepsItPausedWhereItWas();
    void playedToTheEndAndAgainKeepsOneProxy();
    void coursewareVideosComeFromTheFactory();
    void aPageMakesAFewPlayersAndTheRestWhenPressed();

private:
    // A file video on the page, shown in a view and loaded.
    VideoItem *loadedVideo(const QString &path);

    QTemporaryDir m_dir;
    QString m_longClip;
    QString m_shortClip;
    std::unique_ptr<MediaScene> m_scene;
    std::unique_ptr<QGraphicsView> m_view;
};

void VideoItemTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_longClip = m_dir.filePath("long.avi");
    m_shortClip = m_dir.filePath("short.avi");
    QVERIFY(TestSupport::writeMjpegAvi(m_longClip, QSize(320, 180), 2, 374));
    QVERIFY(TestSupport::writeMjpegAvi(m_shortClip, QSize(320, 180), 10, 10));
    // The clips lie directly in the temporary folder, so the folder itself serves as the media
    // folder.
    SizeControl::getInstance()->setMediaFilePath(m_dir.path());
}

void VideoItemTest::init()
{
    m_scene = std::make_unique<MediaScene>();
    m_view = std::make_unique<QGraphicsView>(m_scene.get());
    m_view->setGeometry(0, 0, 1920, 1080);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void VideoItemTest::cleanup()
{
    // The view goes first because it shows the scene and must not be left pointing at a deleted
    // one.
    m_view.reset();
    m_scene.reset();
}

// The path is set before the control widget is made, and the spy is attached before the event loop
// runs, so the load signal cannot be missed. A timeout is not reported here: the item is returned
// all the same and the caller's checks have to notice.
VideoItem *VideoItemTest::loadedVideo(const QString &path)
{
    auto *item = new VideoItem;
    item->setPlayPath(path);
    item->InitConTrolWidget();
    QSignalSpy loaded(item->player(), &VideoControlWidget::sigInitSuccessful);
    m_scene->addNewItem(item, false, true);
    loaded.wait(LoadTimeoutMs);
    return item;
}

void VideoItemTest::fileVideoStandsCentredAtOnce()
{
    const int before = RecordManager::GetInstance()->undoCount();
    m_scene->addVideo(m_longClip);
    QCOMPARE(RecordManager::GetInstance()->undoCount(), before + 1);
    QCOMPARE(m_scene->itemsOf<VideoItem>().size(), 1);
    VideoItem *item = m_scene->itemsOf<VideoItem>().first();
    QCOMPARE(item->type(), QGraphicsItem::UserType + 109);
    QCOMPARE(item->name(), QString("VideItem"));
    QCOMPARE(int(item->propertyFlags()), 0x22000);
    QCOMPARE(item->playPath(), m_longClip);
    // On the page at once, before the file has loaded.
    QVERIFY(item->getWidget());
    QCOMPARE(item->boundingRect(), PageRect);
    QCOMPARE(item->committedRect(), PageRect);
    // The item stays at the origin and its place is kept in the rectangle, which is why the tests
    // compare boundingRect and not pos().
    QCOMPARE(item->pos(), QPointF());

    QSignalSpy loaded(item->player(), &VideoControlWidget::sigInitSuccessful);
    QVERIFY(loaded.wait(LoadTimeoutMs));
    // Finishing the load must neither add another proxy nor move the item.
    QCOMPARE(proxiesOf(item), 1);
    QCOMPARE(item->boundingRect(), PageRect);
}

void VideoItemTest::recordedDragLeavesOneMoveRecord()
{
    VideoItem *item = loadedVideo(m_longClip);
    QVERIFY(item->getWidget());
    RecordManager *records = RecordManager::GetInstance();
    const int before = records->undoCount();

    // Offsets count from the press point, so the second one replaces the first: the item ends at
    // 100, not at 140. Only the signal with the flag true leaves a record.
    emit item->player()->sigMove(40, 0, false);
    QCOMPARE(item->boundingRect(), PageRect.translated(40, 0));
    emit item->player()->sigMove(100, 0, true);
    QCOMPARE(item->boundingRect(), PageRect.translated(100, 0));
    QCOMPARE(records->undoCount(), before + 1);

    // Read before the undo, while the move is still the newest group.
    const QList<BaseRecord *> group = m_scene->newestGroup();
    QVERIFY(m_scene->undo());
    QCOMPARE(item->boundingRect(), PageRect);
    QCOMPARE(group.size(), 1);
    auto *move = qobject_cast<RecordShapeMoveData *>(group.first());
    QVERIFY(move);
    // The record holds the whole way of the drag, 100, not the last step of 60.
    QCOMPARE(move->getMovePos(), QPointF(100, 0));
    QCOMPARE(move->itemId, item->uid());
    QCOMPARE(move->pageId, m_scene->currentPageId());
}

// A drag without a finishing signal moves the picture but not the committed place. The next drag
// starts from that place again, so the result is (10, 0) and not (60, 50).
void VideoItemTest::unrecordedDragSnapsBackAtTheNextDrag()
{
    VideoItem *item = loadedVideo(m_longClip);
    const int before = RecordManager::GetInstance()->undoCount();
    emit item->player()->sigMove(50, 50, false);
    QCOMPARE(item->boundingRect(), PageRect.translated(50, 50));
    emit item->player()->sigMove(10, 0, false);
    QCOMPARE(item->boundingRect(), PageRect.translated(10, 0));
    QCOMPARE(RecordManager::GetInstance()->undoCount(), before);
}

void VideoItemTest::recordedScaleIsTheNewBase()
{
    VideoItem *item = loadedVideo(m_longClip);
    item->scale(1.5, 1.5, PageRect.center(), false);
    // The first scale was not recorded, so this one starts from the page size again: doubled about
    // (960, 540) it gives exactly 1920 by 1080. Stacked on the first it would be three times as
    // large.
    item->scale(2, 2, PageRect.center(), true);
    QCOMPARE(item->boundingRect(), QRectF(0, 0, 1920, 1080));
    QCOMPARE(item->player()->size(), QSize(1920, 1080));
    item->move(10, 0, true);
    // The move starts from the recorded scale, which has become the committed rectangle.
    QCOMPARE(item->boundingRect(), QRectF(10, 0, 1920, 1080));
}

void VideoItemTest::fullScreenKeepsPlayingAndReturnsToThePage()
{
    // The board window's own panel manager and its full-screen host, on an
    // X server without a window manager, as in a kiosk session.
    ViewManager manager;
    UIManager::GetInstance()->setViewManager(&manager);
    QMainWindow *host = manager.videoHost();
    VideoItem *item = loadedVideo(m_longClip);
    // A place other than the default, so that coming back to the page can be told apart from being
    // centred anew.
    item->move(100, 50, true);
    VideoControlWidget *player = item->player();
    player->onVideoPlay(true);
    QTRY_VERIFY(player->isPlay());

    emit player->sigFullScreen(true);
    // The same widget moves into the host, with its player and state; no second player is made for
    // full screen.
    QCOMPARE(host->centralWidget(), player);
    QVERIFY(host->isFullScreen());
    QVERIFY(QTest::qWaitForWindowExposed(host));
    // The player covers the screen with nobody to grant the request.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTRY_COMPARE(host->frameGeometry(), screen);
    QCOMPARE(QRect(player->mapToGlobal(QPoint()), player->size()), screen);
    // Leaves time for a playback broken by the change of window to show up in the checks below.
    QTest::qWait(500);
    saveScreen(QStringLiteral("video-full-screen"));
    // A widget can sit in one window only, so the proxy has to be emptied while the host has the
    // player.
    QVERIFY(!item->getWidget()->widget());
    QTRY_VERIFY(player->isPlay());
    QCOMPARE(faceProperty(player, "isPlay").toBool(), true);

    emit player->sigFullScreen(false);
    QCOMPARE(item->getWidget()->widget(), player);
    QCOMPARE(item->boundingRect(), PageRect.translated(100, 50));
    QCOMPARE(player->geometry(), PageRect.translated(100, 50).toRect());
    QVERIFY(!host->isVisible());
    player->onVideoPlay(false);
    // The manager lives on this test's stack while UIManager is a singleton, so the pointer is
    // taken back before the manager is destroyed.
    UIManager::GetInstance()->setViewManager(nullptr);
}

void VideoItemTest::leavingThePagePausesAndScreenshotsAddPictures()
{
    VideoItem *item = loadedVideo(m_longClip);
    VideoControlWidget *player = item->player();
    player->onVideoPlay(true);
    // Plays until a frame is there, because the screenshot further down needs one.
    QTRY_VERIFY_WITH_TIMEOUT(!player->frame().isNull(), LoadTimeoutMs);
    // The scene pauses a video before it takes it off the page.
    m_scene->removeNewItem(item, false);
    QTRY_VERIFY(!player->isPlay());
    QCOMPARE(faceProperty(player, "isPlay").toBool(), false);
    const qint64 position = player->player()->position();
    m_scene->addNewItem(item, false, true);
    // Long enough for a playback that resumed on return to move the position.
    QTest::qWait(300);
    QCOMPARE(player->player()->position(), position);

    const int before = RecordManager::GetInstance()->undoCount();
    // The signal travels from the face through the item to the scene, which adds the picture as an
    // ImageItem in one undoable step.
    QVERIFY(emitFace(player, "sigScreenShot"));
    QCOMPARE(RecordManager::GetInstance()->undoCount(), before + 1);
    const QList<ImageItem *> pictures = m_scene->itemsOf<ImageItem>();
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures.first()->pixmap().size(), QSize(320, 180));
}

void VideoItemTest::turningThePageAndBackKeepsItPausedWhereItWas()
{
    VideoItem *item = loadedVideo(m_longClip);
    VideoControlWidget *player = item->player();
    PPTEditSliderData *page = m_scene->currentPage();
    player->onVideoPlay(true);
    QTRY_VERIFY_WITH_TIMEOUT(player->player()->position() > 0, LoadTimeoutMs);

    m_scene->toggleScene(m_scene->addPage(QStringLiteral("next-page")));
    // Turning the page takes the item out of the scene without deleting it, so the item and its
    // player can still be used below.
    QVERIFY(!item->scene());
    QTRY_VERIFY(!player->isPlay());
    QCOMPARE(faceProperty(player, "isPlay").toBool(), false);
    const qint64 position = player->player()->position();
    // Time spent on the other page: had the player gone on in the background, the position would
    // differ after the return.
    QTest::qWait(300);

    m_scene->toggleScene(page);
    QCOMPARE(item->scene(), m_scene.get());
    QCOMPARE(item->boundingRect(), PageRect);
    QTest::qWait(300);
    QVERIFY(!player->isPlay());
    QCOMPARE(player->player()->position(), position);
}

void VideoItemTest::playedToTheEndAndAgainKeepsOneProxy()
{
    VideoItem *item = loadedVideo(m_shortClip);
    VideoControlWidget *player = item->player();
    // The second round starts from the end of the clip, so it also shows that a finished video can
    // be played again.
    for (int round = 0; round < 2; ++round) {
        player->onVideoPlay(true);
        // Must come before the wait for the end; otherwise the paused state left by the round
        // before would satisfy that wait at once.
        QTRY_VERIFY(faceProperty(player, "isPlay").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!faceProperty(player, "isPlay").toBool(), LoadTimeoutMs);
        QTest::qWait(200);
    }
    QCOMPARE(proxiesOf(item), 1);
    emit player->sigMove(30, 0, true);
    QCOMPARE(item->boundingRect(), PageRect.translated(30, 0));
}

void VideoItemTest::coursewareVideosComeFromTheFactory()
{
    PPTElement element;
    element.id = QStringLiteral("video-1");
    element.type = QStringLiteral("video");
    Bralen::Kesh_Desktop::PPTData::PPTAudioInfo info;
    info.filename = QStringLiteral("short.avi");
    element.audio.AudioInfo << info;

    std::unique_ptr<BaseGraphicsItem> made(GraphicsItemFactory::CreateGraphicsItem(&element, false));
    auto *video = dynamic_cast<VideoItem *>(made.get());
    QVERIFY(video);
    // The item keeps a pointer to the element and not a copy, so the element has to outlive it.
    // Here it is declared first and so is destroyed last.
    QCOMPARE(video->data(), &element);
    QCOMPARE(video->uid(), QString("video-1"));
    QVERIFY(video->getWidget());
    // Sets the base rectangle as a recorded change would, so the move below counts from it: 100 +
    // 20 = 120.
    video->setDataBound(QRectF(100, 80, 400, 225));
    QCOMPARE(video->boundingRect(), QRectF(100, 80, 400, 225));
    video->move(20, 0, true);
    QCOMPARE(video->boundingRect(), QRectF(120, 80, 400, 225));

    // Without audio information the element has nothing to play.
    element.audio.AudioInfo.clear();
    std::unique_ptr<BaseGraphicsItem> empty(GraphicsItemFactory::CreateGraphicsItem(&element, false));
    // The factory still answers with a video item, but an empty one, with no data and no area.
    QVERIFY(dynamic_cast<VideoItem *>(empty.get()));
    QVERIFY(!empty->data());
    QCOMPARE(empty->boundingRect(), QRectF());

    // Video items are never copied.
    QVERIFY(!GraphicsItemFactory::CloneGraphics(video));
}

// A page of many courseware videos makes players for the first few as it
// is shown; the others stand as the video picture, each making its player
// when pressed, which then plays. A page shown later makes its own.
void VideoItemTest::aPageMakesAFewPlayersAndTheRestWhenPressed()
{
    PPTEditSliderData *page = m_scene->addPage(QStringLiteral("videos"));
    const int count = LessonBounds::PlayersPerPage + 2;
    // Boxes 280 wide at a pitch of 300 leave gaps of 20, so none overlap and the left edge tells
    // the order in which they were made.
    for (int i = 0; i < count; ++i)
        page->elements << coursewareVideo(QStringLiteral("video-%1").arg(i), QRectF(300 * i, 100, 280, 160));
    page->initData();
    m_scene->toggleScene(page);

    QList<VideoItem *> videos = m_scene->itemsOf<VideoItem>();
    // The scene's own order is not relied on. Sorted by left edge, index i is again the video made
    // as number i.
    std::sort(videos.begin(), videos.end(),
              [](VideoItem *a, VideoItem *b) { return a->boundingRect().left() < b->boundingRect().left(); });
    QCOMPARE(videos.size(), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(videos.at(i)->isStandIn(), i >= LessonBounds::PlayersPerPage);
        QCOMPARE(bool(videos.at(i)->player()), i < LessonBounds::PlayersPerPage);
        QCOMPARE(videos.at(i)->boundingRect(), QRectF(300 * i, 100, 280, 160));
    }
    QTest::qWait(100);
    MediaTestKit::saveScreen(QStringLiteral("video-stand-ins"));

    VideoItem *first = videos.at(LessonBounds::PlayersPerPage);
    // A view receives its mouse events on the viewport, so the scene point is mapped to the view
    // first.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->mapFromScene(first->boundingRect().center()));
    QTRY_VERIFY(first->player());
    VideoControlWidget *pressed = first->player();
    const QRectF place = first->boundingRect();
    QCOMPARE(pressed->size(), QSize(280, 160));
    // The press that made the player also starts it once the clip has loaded; no second press is
    // sent.
    QTRY_VERIFY_WITH_TIMEOUT(pressed->isPlay(), LoadTimeoutMs);
    QVERIFY(faceProperty(pressed, "isPlay").toBool());
    QVERIFY(videos.last()->isStandIn());
    // The player made late must be connected like the others, so that a finished drag moves its
    // item.
    emit pressed->sigMove(0, 40, true);
    QCOMPARE(first->boundingRect(), place.translated(0, 40));

    PPTEditSliderData *next = m_scene->addPage(QStringLiteral("one video"));
    next->elements << coursewareVideo(QStringLiteral("video-next"), QRectF(100, 100, 400, 225));
    next->initData();
    m_scene->toggleScene(next);
    QCOMPARE(m_scene->itemsOf<VideoItem>().size(), 1);
    // The limit counts for each page by itself: the players made on the page before do not keep
    // this video from getting one.
    QVERIFY(m_scene->itemsOf<VideoItem>().first()->player());
}

TAVLO_TEST_CLASS(VideoItemTest);
#include "tst_VideoItem.moc"
