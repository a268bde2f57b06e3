// The board window's spare audio player: made while the board is left
// alone, taken by the next courseware page with audio instead of a player
// made as the page turns, playing that page's audio, made again only once
// input has stopped, and gone with the board.

#include "MediaTestKit.h"

#include "canvas/SizeControl.h"
#include "media/AudioControlWidget.h"
#include "media/AudioItem.h"
#include "media/MediaConstants.h"
#include "media/MediaItems.h"
#include "media/SpareAudioPlayer.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "window/MainPlayWindow.h"

#include "MediaFixtures.h"
#include "ShownBoard.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace MediaTestKit;

namespace {

// A spare's face loads its QML modules and draws through software OpenGL.
constexpr int SpareTimeoutMs = 60000;

// Every audio player of the process, on a page or spare.
QList<AudioControlWidget *> audioPlayers()
{
    QList<AudioControlWidget *> found;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *player = qobject_cast<AudioControlWidget *>(widget))
            found << player;
    }
    return found;
}

// The audio player that no page shows.
AudioControlWidget *unplacedPlayer()
{
    for (AudioControlWidget *player : audioPlayers()) {
        if (!player->graphicsProxyWidget())
            return player;
    }
    return nullptr;
}

std::unique_ptr<PPTEditSliderData> pageWithAudio(const QString &id)
{
    auto page = std::make_unique<PPTEditSliderData>();
    page->id = id;
    page->width = 1920;
    page->height = 1080;
    return page;
}

// A left click at a point of a player's face, through the board window as
// the pointer gives it.
void clickFace(MainPlayWindow &window, AudioControlWidget *player, const char *item)
{
    QQuickItem *button = faceItem(player, item);
    QVERIFY(button);
    const QPointF inFace = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    const QPointF inScene = player->graphicsProxyWidget()->mapToScene(inFace);
    const QPoint inView = window.view()->mapFromScene(inScene);
    const QPoint inWindow = window.view()->viewport()->mapTo(&window, inView);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, inWindow);
}

} // namespace

class SpareAudioPlayerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageTurnTakesTheSpareAndItPlaysThePagesAudio();
    void nextSpareWaitsUntilInputStops();
    void noPlayerIsMadeBeforeTheBoardIsShown();
    void aBlankBoardMakesNoPlayerUntilCoursewareComes();

private:
    // Turns the board to a new page with one audio element of the two
    // tones; the page stays the test's.
    AudioItem *turnToAudioPage(const QString &id);

    QTemporaryDir m_dir;
    std::unique_ptr<MainPlayWindow> m_window;
    std::vector<std::unique_ptr<PPTEditSliderData>> m_pages;
    Bralen::Kesh_Desktop::PPTData::PPTElement m_element;
};

void SpareAudioPlayerTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(TestSupport::writeTone(m_dir.filePath("long.wav"), 50));
    QVERIFY(TestSupport::writeTone(m_dir.filePath("short.wav"), 1));
    m_element = coursewareAudio({{"long.wav", {}}, {"short.wav", {}}});
}

void SpareAudioPlayerTest::init()
{
    m_window = std::make_unique<MainPlayWindow>();
    // As when courseware is opened on the board.
    MediaItems::expectMedia(m_window.get());
    QVERIFY(BoardTestSupport::showFullScreenBoard(*m_window));
    SizeControl::getInstance()->setMediaFilePath(m_dir.path());
}

void SpareAudioPlayerTest::cleanup()
{
    QPointer<AudioControlWidget> spare = unplacedPlayer();
    m_window->scene()->ClearAll();
    m_window.reset();
    m_pages.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The spare, made or under way, goes with the board.
    QVERIFY(!spare);
    QVERIFY(!SpareAudioPlayer::hasReadySpare());
    QCOMPARE(audioPlayers().size(), 0);
}

AudioItem *SpareAudioPlayerTest::turnToAudioPage(const QString &id)
{
    m_pages.push_back(pageWithAudio(id));
    m_pages.back()->addElement(&m_element);
    m_window->scene()->toggleScene(m_pages.back().get());
    const QList<QGraphicsItem *> items = m_window->scene()->items();
    for (QGraphicsItem *item : items) {
        if (auto *audio = dynamic_cast<AudioItem *>(item))
            return audio;
    }
    return nullptr;
}

void SpareAudioPlayerTest::pageTurnTakesTheSpareAndItPlaysThePagesAudio()
{
    // The board makes its spare soon after it opens.
    QTRY_VERIFY_WITH_TIMEOUT(SpareAudioPlayer::hasReadySpare(), SpareTimeoutMs);
    QPointer<AudioControlWidget> spare = unplacedPlayer();
    QVERIFY(spare);
    QCOMPARE(audioPlayers().size(), 1);

    AudioItem *item = turnToAudioPage(QStringLiteral("audio-page"));
    QVERIFY(item);
    QCOMPARE(item->player(), spare.data());
    QVERIFY(!SpareAudioPlayer::hasReadySpare());
    // On the page at its place with its face standing, before the back end.
    QCOMPARE(item->boundingRect(), QRectF(200, 150, 130, 68));
    QVERIFY(spare->rootObject());
    QVERIFY(!spare->facePending());
    QVERIFY(item->getWidget()->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(spare->playlist(), LoadTimeoutMs);
    QCOMPARE(spare->playlist()->mediaCount(), 2);
    QCOMPARE(faceProperty(spare, "mAudioCount").toInt(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(spare->getDurationTime(), QString("00:50"), LoadTimeoutMs);
    saveScreen(QStringLiteral("spare-audio-page"));

    clickFace(*m_window, spare, "circlePlay");
    QTRY_VERIFY_WITH_TIMEOUT(spare->isPlay(), LoadTimeoutMs);
    // The face's time moves on with the first file.
    QTRY_VERIFY_WITH_TIMEOUT(spare->getPlayTime() != QString("00:00"), LoadTimeoutMs);
    QCOMPARE(spare->player()->state(), QMediaPlayer::PlayingState);
    QCOMPARE(spare->playlist()->currentIndex(), 0);

    // The next spare comes while the board is left alone; turning between
    // the pages again makes no further player.
    QTRY_VERIFY_WITH_TIMEOUT(SpareAudioPlayer::hasReadySpare(), SpareTimeoutMs);
    QVERIFY(unplacedPlayer() != spare.data());
    PPTEditSliderData *audioPage = m_pages.back().get();
    m_pages.push_back(pageWithAudio(QStringLiteral("empty-page")));
    PPTEditSliderData *emptyPage = m_pages.back().get();
    for (int round = 0; round < 3; ++round) {
        m_window->scene()->toggleScene(emptyPage);
        m_window->scene()->toggleScene(audioPage);
        QTest::qWait(100);
    }
    QCOMPARE(audioPlayers().size(), 2);
    QVERIFY(SpareAudioPlayer::hasReadySpare());
    QCOMPARE(item->player(), spare.data());
}

void SpareAudioPlayerTest::nextSpareWaitsUntilInputStops()
{
    QTRY_VERIFY_WITH_TIMEOUT(SpareAudioPlayer::hasReadySpare(), SpareTimeoutMs);
    QVERIFY(turnToAudioPage(QStringLiteral("audio-page")));
    QCOMPARE(audioPlayers().size(), 1);

    // The pointer moving over the board, for longer than the quiet the
    // next spare waits for: no spare is begun meanwhile.
    QElapsedTimer moving;
    moving.start();
    for (int step = 0; moving.elapsed() < 2 * MediaConstants::SpareQuietMs; ++step) {
        QTest::mouseMove(m_window->windowHandle(), QPoint(600 + step % 200, 700));
        QTest::qWait(MediaConstants::SpareQuietMs / 8);
        QCOMPARE(audioPlayers().size(), 1);
    }
    QElapsedTimer quiet;
    quiet.start();
    QTRY_VERIFY_WITH_TIMEOUT(unplacedPlayer(), SpareTimeoutMs);
    QVERIFY2(quiet.elapsed() >= MediaConstants::SpareQuietMs - MediaConstants::SpareStepCheckMs,
             qPrintable(QString::number(quiet.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(SpareAudioPlayer::hasReadySpare(), SpareTimeoutMs);
}

void SpareAudioPlayerTest::noPlayerIsMadeBeforeTheBoardIsShown()
{
    // The spare and the back end's warm-up come after the board's first
    // frame, not while it is coming up.
    m_window = std::make_unique<MainPlayWindow>();
    MediaItems::expectMedia(m_window.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(MediaConstants::WarmUpAfterShownMs + 500);
    QVERIFY(!unplacedPlayer());
    QVERIFY(BoardTestSupport::showFullScreenBoard(*m_window));
    QTRY_VERIFY_WITH_TIMEOUT(SpareAudioPlayer::hasReadySpare(), SpareTimeoutMs);
}

void SpareAudioPlayerTest::aBlankBoardMakesNoPlayerUntilCoursewareComes()
{
    // A blank board plays no courseware media: no player is made while it
    // is left alone.
    m_window = std::make_unique<MainPlayWindow>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(BoardTestSupport::showFullScreenBoard(*m_window));
    QTest::qWait(MediaConstants::WarmUpAfterShownMs + 4 * MediaConstants::SpareStepCheckMs);
    QVERIFY(audioPlayers().isEmpty());
    QVERIFY(!SpareAudioPlayer::hasReadySpare());
    MediaItems::expectMedia(m_window.get());
    QTRY_VERIFY_WITH_TIMEOUT(SpareAudioPlayer::hasReadySpare(), SpareTimeoutMs);
}

TAVLO_TEST_CLASS(SpareAudioPlayerTest);
#include "tst_SpareAudioPlayer.moc"
