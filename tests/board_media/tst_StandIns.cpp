// The stand-ins past a page's first players: they look as a player at rest
// does, play at the first click on their play button, and drag as players
// do, leaving one move record.

#include "MediaTestKit.h"

#include "canvas/SizeControl.h"
#include "media/AudioControlWidget.h"
#include "media/AudioItem.h"
#include "media/VideoControlWidget.h"
#include "media/VideoItem.h"
#include "pages/LessonBounds.h"
#include "undo/RecordShapeMoveData.h"

#include "MediaFixtures.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace MediaTestKit;
using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;

namespace {

enum class Kind { Audio, Video };

// Where the stand-in under test stands on its page.
const QPointF StandInPlace(200, 400);
const QPointF ReferencePlace(1000, 400);

PPTElement element(Kind kind, const QString &id, const QRectF &box)
{
    PPTElement made = coursewareAudio({{kind == Kind::Audio ? "tone.wav" : "clip.avi", {}}});
    made.id = id;
    made.type = kind == Kind::Audio ? QStringLiteral("audio") : QStringLiteral("video");
    made.left = box.left();
    made.top = box.top();
    made.width = box.width();
    made.height = box.height();
    return made;
}

QImage screenAt(const QRect &area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels of the two pictures that differ in a channel by more than a few
// grey levels, antialiased edges and glyphs drawn by two painters.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            const int most =
                std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
            differing += most > 48 ? 1 : 0;
        }
    }
    return differing;
}

// A move of the pointer with the left button held, as the view gets it.
void moveHeld(QWidget *viewport, const QPoint &to)
{
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class StandInTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aStandInLooksAsAPlayerAtRest_data();
    void aStandInLooksAsAPlayerAtRest();
    void aClickOnItsPlayButtonPlaysAtOnce_data();
    void aClickOnItsPlayButtonPlaysAtOnce();
    void aPressThatMovesDragsIt_data();
    void aPressThatMovesDragsIt();
    void leavingThePageBeforeItPlaysKeepsItSilent();

private:
    // A page of as many audio players as a page makes, then one courseware
    // element of that kind in box: a stand-in.
    ProxyMediaItem *pageWithAStandIn(Kind kind, const QSizeF &size);

    QTemporaryDir m_dir;
    std::unique_ptr<MediaScene> m_scene;
    std::unique_ptr<QGraphicsView> m_view;
};

void StandInTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(TestSupport::writeTone(m_dir.filePath("tone.wav"), 3));
    QVERIFY(TestSupport::writeMjpegAvi(m_dir.filePath("clip.avi"), QSize(320, 180), 10, 30));
    SizeControl::getInstance()->setMediaFilePath(m_dir.path());
}

void StandInTest::init()
{
    m_scene = std::make_unique<MediaScene>();
    m_view = std::make_unique<QGraphicsView>(m_scene.get());
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setGeometry(0, 0, 1920, 1080);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void StandInTest::cleanup()
{
    m_view.reset();
    m_scene.reset();
}

ProxyMediaItem *StandInTest::pageWithAStandIn(Kind kind, const QSizeF &size)
{
    PPTEditSliderData *page = m_scene->addPage(QStringLiteral("page"));
    for (int i = 0; i < LessonBounds::PlayersPerPage; ++i)
        page->elements << element(Kind::Audio, QStringLiteral("player-%1").arg(i), QRectF(200 * i, 100, 130, 68));
    page->elements << element(kind, QStringLiteral("stand-in"), QRectF(StandInPlace, size));
    page->initData();
    m_scene->toggleScene(page);
    for (QGraphicsItem *item : m_scene->items()) {
        auto *media = dynamic_cast<ProxyMediaItem *>(item);
        if (media && media->uid() == QLatin1String("stand-in"))
            return media->isStandIn() ? media : nullptr;
    }
    return nullptr;
}

void StandInTest::aStandInLooksAsAPlayerAtRest_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("video, half the screen") << Kind::Video << QSizeF(640, 360);
    QTest::newRow("video, small") << Kind::Video << QSizeF(400, 225);
    // The face keeps its own size, whatever the element says.
    QTest::newRow("audio") << Kind::Audio << QSizeF(130, 68);
}

void StandInTest::aStandInLooksAsAPlayerAtRest()
{
    QFETCH(Kind, kind);
    QFETCH(QSizeF, size);
    ProxyMediaItem *standIn = pageWithAStandIn(kind, size);
    QVERIFY(standIn);
    // Beside it, a player of the same kind that has no media yet: its face
    // at rest.
    QQuickWidget *face = nullptr;
    if (kind == Kind::Video) {
        auto *video = new VideoItem;
        face = new VideoControlWidget(nullptr);
        video->setWidget(static_cast<VideoControlWidget *>(face));
        video->setDataBound(QRectF(ReferencePlace, size));
        m_scene->addItem(video);
    } else {
        auto *audio = new AudioItem;
        face = new AudioControlWidget(nullptr);
        audio->setWidget(static_cast<AudioControlWidget *>(face));
        audio->setDataBound(QRectF(ReferencePlace, size));
        m_scene->addItem(audio);
    }
    QTRY_VERIFY(face->rootObject());
    const QRect box = standIn->boundingRect().toRect();
    QCOMPARE(box, QRect(StandInPlace.toPoint(), size.toSize()));
    // Antialiased edges and glyph edges may differ; a part out of place or
    // missing differs by hundreds of pixels. The player's face may take a
    // while to settle on a busy machine; the stand-in is drawn at once.
    const int allowed = box.width() * box.height() / 1000;
    int differing = 0;
    const auto looksAlike = [&] {
        differing = differingPixels(screenAt(box), screenAt(QRect(ReferencePlace.toPoint(), size.toSize())));
        return differing <= allowed;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        looksAlike(),
        qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(box.width() * box.height())),
        LoadTimeoutMs);
    saveScreen(QStringLiteral("stand-in-%1").arg(QTest::currentDataTag()));
    qInfo() << differing << "of" << box.width() * box.height() << "pixels differ from the player's";
}

void StandInTest::aClickOnItsPlayButtonPlaysAtOnce_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("plays");
    QTest::newRow("audio, round button") << Kind::Audio << QPointF(35, 34) << true;
    QTest::newRow("audio, beside the button") << Kind::Audio << QPointF(100, 34) << false;
    QTest::newRow("video, big play button") << Kind::Video << QPointF(200, 112) << true;
    QTest::newRow("video, the bar's play icon") << Kind::Video << QPointF(30, 204) << true;
    QTest::newRow("video, beside the button") << Kind::Video << QPointF(100, 60) << false;
}

void StandInTest::aClickOnItsPlayButtonPlaysAtOnce()
{
    QFETCH(Kind, kind);
    QFETCH(QPointF, at);
    QFETCH(bool, plays);
    ProxyMediaItem *standIn = pageWithAStandIn(kind, QSizeF(400, 225));
    QVERIFY(standIn);
    const QRectF place = standIn->boundingRect();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->mapFromScene(place.topLeft() + at));
    QMediaPlayer *player = nullptr;
    if (kind == Kind::Audio) {
        auto *audio = static_cast<AudioItem *>(standIn);
        QTRY_VERIFY(audio->player());
        QTRY_VERIFY_WITH_TIMEOUT(audio->player()->player(), LoadTimeoutMs);
        player = audio->player()->player();
    } else {
        auto *video = static_cast<VideoItem *>(standIn);
        QTRY_VERIFY(video->player());
        player = video->player()->player();
    }
    QVERIFY(!standIn->isStandIn());
    QCOMPARE(standIn->boundingRect(), place);
    if (plays) {
        QTRY_COMPARE_WITH_TIMEOUT(player->state(), QMediaPlayer::PlayingState, LoadTimeoutMs);
    } else {
        QTest::qWait(500);
        QVERIFY(player->state() != QMediaPlayer::PlayingState);
    }
}

void StandInTest::aPressThatMovesDragsIt_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("audio") << Kind::Audio;
    QTest::newRow("video") << Kind::Video;
}

void StandInTest::aPressThatMovesDragsIt()
{
    QFETCH(Kind, kind);
    ProxyMediaItem *standIn = pageWithAStandIn(kind, QSizeF(400, 225));
    QVERIFY(standIn);
    const QRectF place = standIn->boundingRect();
    // Pressed on its play button, as a teacher takes a player by any part.
    const QPoint from = m_view->mapFromScene(place.topLeft() + QPointF(35, 34));
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        moveHeld(m_view->viewport(), from + QPoint(25 * step, 10 * step));
    QCOMPARE(standIn->boundingRect(), place.translated(100, 40));
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, from + QPoint(100, 40));
    QTest::qWait(50);
    QCOMPARE(standIn->boundingRect(), place.translated(100, 40));
    QVERIFY(standIn->isStandIn());

    const QList<BaseRecord *> group = m_scene->newestGroup();
    QCOMPARE(group.size(), 1);
    auto *move = qobject_cast<RecordShapeMoveData *>(group.first());
    QVERIFY(move);
    QCOMPARE(move->getMovePos(), QPointF(100, 40));
    QCOMPARE(move->itemId, standIn->uid());
    QVERIFY(m_scene->undo());
    QCOMPARE(standIn->boundingRect(), place);

    // Clicked afterwards, the player stands where the stand-in stood.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, from);
    QTRY_VERIFY(!standIn->isStandIn());
    QCOMPARE(standIn->boundingRect(), place);
}

// The play button clicked, and the page left before the audio player's back
// end stood: back on the page, the player stands paused.
void StandInTest::leavingThePageBeforeItPlaysKeepsItSilent()
{
    auto *audio = static_cast<AudioItem *>(pageWithAStandIn(Kind::Audio, QSizeF(130, 68)));
    QVERIFY(audio);
    PPTEditSliderData *shown = m_scene->currentPage();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {},
                      m_view->mapFromScene(audio->boundingRect().topLeft() + QPointF(35, 34)));
    QTRY_VERIFY(audio->player());
    QVERIFY(!audio->player()->player());
    PPTEditSliderData *next = m_scene->addPage(QStringLiteral("next"));
    next->initData();
    m_scene->toggleScene(next);
    QTest::qWait(300);
    m_scene->toggleScene(shown);
    QTRY_VERIFY_WITH_TIMEOUT(audio->player()->player(), LoadTimeoutMs);
    QTest::qWait(500);
    QVERIFY(audio->player()->player()->state() != QMediaPlayer::PlayingState);
    QVERIFY(!audio->player()->isPlay());
}

TAVLO_TEST_CLASS(StandInTest);
#include "tst_StandIns.moc"
