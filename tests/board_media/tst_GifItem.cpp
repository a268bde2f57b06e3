// The GIF item: placement, animation, minimum size, scale, move and rotation
// about the picture's centre, and clones; an editor's GIF played as Qt reads
// it, and hostile GIFs decoded in a decoder process while the board answers.

#include "MediaTestKit.h"
#include "TestBoardScene.h"

#include "canvas/PagePictures.h"
#include "media/GifFrames.h"
#include "media/GifItem.h"
#include "selection/GraphicsItemFactory.h"

#include "CodingBomb.h"
#include "CpuTime.h"
#include "DecoderBombs.h"
#include "HostilePictures.h"
#include "MediaFixtures.h"
#include "MessageCapture.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QImageReader>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// An absolute limit for each coordinate, as a rotation leaves small rounding errors that an exact
// compare would reject.
constexpr double Tolerance = 1e-6;

bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < Tolerance && std::abs(a.y() - b.y()) < Tolerance;
}

// Centred in the scene, as the board scene places a new GIF.
GifItem *placeCentred(QGraphicsScene &scene, const QString &path)
{
    // The scene owns the item once it is added, yet callers hold it in a unique_ptr. That works
    // because deleting a graphics item also takes it out of its scene, as long as the item goes
    // before the scene does.
    auto *gif = new GifItem(path);
    scene.addItem(gif);
    const QRectF bounds = gif->boundingRect();
    // setTopLeftPt adds to the present place, so this centres only an item that still stands at
    // the origin. For the 200 x 100 GIF it gives (1920 - 200) / 2 = 860 and (1080 - 100) / 2 =
    // 490.
    gif->setTopLeftPt(QPointF((scene.width() - bounds.width()) / 2, (scene.height() - bounds.height()) / 2));
    gif->drawFinish();
    return gif;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too. The file is closed on return, so its bytes are there
    // for the next reader.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A teacher's click on `button` through the event queue, as the X server's
// would come: the wall time until it was answered, -1 past `waitMs`.
qint64 clickAnsweredInMs(QPushButton &button, int waitMs)
{
    bool answered = false;
    const QMetaObject::Connection told = QObject::connect(&button, &QPushButton::clicked, [&] { answered = true; });
    const QPointF centre = QRectF(button.rect()).center();
    QElapsedTimer wall;
    wall.start();
    // Posted and not sent: the event has to wait behind whatever the main thread is busy with, and
    // that wait is what gets measured. The event queue takes ownership of both events.
    QCoreApplication::postEvent(
        &button, new QMouseEvent(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        &button, new QMouseEvent(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    while (!answered && wall.elapsed() < waitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The lambda refers to a local variable, so the connection must end before this function
    // returns.
    QObject::disconnect(told);
    return answered ? wall.elapsed() : -1;
}

// The picture decoder processes that decode now: their processor time grows.
QVector<qint64> busyDecoders()
{
    const QVector<qint64> running = TestSupport::runningChildren("tavlo2-picture-");
    QVector<qint64> before;
    for (const qint64 pid : running)
        before << TestSupport::cpuMsOf(pid);
    // A decoder process may be alive but idle, so its processor time is read twice, 300 ms apart,
    // and only growth counts as busy. Both readings use the same list, which keeps the indexes in
    // step.
    QThread::msleep(300);
    QVector<qint64> busy;
    for (int i = 0; i < running.size(); ++i) {
        if (TestSupport::cpuMsOf(running.at(i)) > before.at(i))
            busy << running.at(i);
    }
    return busy;
}

} // namespace

// The cases that use m_scene share it, so each holds its GIF in a unique_ptr, which takes the item
// out again at the end. The cases that count items or undo steps make a MediaScene of their own
// instead.
class GifItemTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newGifStandsCentredAndAnimates();
    void tinyGifNeverShrinksBelowTheMinimum();
    void scaledGifMovesAndTurnsAboutItsNewCentre();
    void recordedTurnsAddUp();
    void cloneLiesOverItsSourceUnrotated();
    void topLeftMovesAddUp();
    void unreadableFileGivesAnEmptyPicture();
    void gifPastThePictureBudgetIsNotPlayed();
    void sceneAddsGifsCentredInOneUndoStep();
    void anEditorsGifPlaysAsQtReadsIt();
    void hostileGifsLeaveTheBoardFree_data();
    void hostileGifsLeaveTheBoardFree();

private:
    QTemporaryDir m_dir;
    QString m_wide; // 200 x 100, two frames
    QString m_tiny; // 10 x 10
    TestBoardScene m_scene;
};

void GifItemTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_wide = m_dir.filePath("wide.gif");
    m_tiny = m_dir.filePath("tiny.gif");
    QVERIFY(TestSupport::writeGif(m_wide, QSize(200, 100), {Qt::red, Qt::blue}, 5));
    QVERIFY(TestSupport::writeGif(m_tiny, QSize(10, 10), {Qt::green}));
    // The centred positions expected in the cases are worked out from this size.
    m_scene.setSceneRect(0, 0, 1920, 1080);
}

void GifItemTest::newGifStandsCentredAndAnimates()
{
    std::unique_ptr<GifItem> gif(placeCentred(m_scene, m_wide));
    QCOMPARE(gif->type(), QGraphicsItem::UserType + 111);
    QCOMPARE(gif->name(), QString("GifItem"));
    QCOMPARE(int(gif->propertyFlags()), 0x26000);
    QCOMPARE(gif->boundingRect(), QRectF(860, 490, 200, 100));
    // The place is kept in the bounding rectangle; pos() stays at the origin even after the item
    // has been moved to the centre.
    QCOMPARE(gif->pos(), QPointF());
    QCOMPARE(gif->frames()->state(), QMovie::Running);
    QTRY_COMPARE(gif->frames()->frameCount(), 2);
    const int first = gif->frames()->currentFrameNumber();
    // Compared with a remembered number and not with 0, since the running animation may already
    // have moved on.
    QTRY_VERIFY(gif->frames()->currentFrameNumber() != first);
    // The proxy leaves the pointer to the item.
    QVERIFY(!(gif->getWidget()->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!gif->getWidget()->acceptHoverEvents());
}

void GifItemTest::tinyGifNeverShrinksBelowTheMinimum()
{
    std::unique_ptr<GifItem> gif(placeCentred(m_scene, m_tiny));
    const QPointF centre = gif->boundingRect().center();
    // Half of 10 would be 5, so the minimum of 20 decides the size. The second scale is not
    // committed and must keep to the same limit.
    gif->scale(0.5, 0.5, centre, true);
    QVERIFY(gif->boundingRect().width() >= 20);
    QVERIFY(gif->boundingRect().height() >= 20);
    gif->scale(0.1, 0.1, centre, false);
    QCOMPARE(gif->getWidget()->size(), QSizeF(20, 20));
}

void GifItemTest::scaledGifMovesAndTurnsAboutItsNewCentre()
{
    std::unique_ptr<GifItem> gif(placeCentred(m_scene, m_wide));
    // Scaling about the centre (960, 540) makes 300 x 150 of 200 x 100, so the corner moves to 960
    // - 150 = 810 and 540 - 75 = 465.
    gif->scale(1.5, 1.5, QPointF(960, 540), true);
    QCOMPARE(gif->boundingRect(), QRectF(810, 465, 300, 150));
    gif->move(40, 0, false);
    // Steps of one drag are each measured from the last committed place. The earlier 40 is
    // replaced and not added: 810 + 100 = 910 and 465 - 20 = 445.
    gif->move(100, -20, true);
    QCOMPARE(gif->boundingRect(), QRectF(910, 445, 300, 150));
    gif->setCenterRotate(90, true);
    // Turned about its own centre: the centre stays, the sides swap.
    QVERIFY(near(gif->boundingRect().center(), QPointF(1060, 520)));
    // Width and height swap within the tolerance only, as the quarter turn is computed in floating
    // point.
    QVERIFY(near(QPointF(gif->boundingRect().width(), gif->boundingRect().height()), QPointF(150, 300)));
}

void GifItemTest::recordedTurnsAddUp()
{
    std::unique_ptr<GifItem> gif(placeCentred(m_scene, m_wide));
    // Gives the item element data, so that the angle written there can be checked along with the
    // item's own.
    gif->adoptElementData(std::make_unique<Bralen::Kesh_Desktop::PPTData::PPTElement>(), false);
    gif->setCenterRotate(10, false);
    // The unrecorded 10 is a step of the same turn, so 30 replaces it. The recorded 15 that
    // follows starts from 30 and ends at 45.
    gif->setCenterRotate(30, true);
    QCOMPARE(gif->committedRotation(), 30.0);
    QCOMPARE(gif->data()->rotate, 30.0);
    gif->setCenterRotate(15, true);
    QCOMPARE(gif->committedRotation(), 45.0);
    QCOMPARE(gif->data()->rotate, 45.0);
    QCOMPARE(gif->getWidget()->rotation(), 45.0);
}

void GifItemTest::cloneLiesOverItsSourceUnrotated()
{
    std::unique_ptr<GifItem> source(placeCentred(m_scene, m_wide));
    source->move(-300, 120, true);
    // The clone belongs to the caller, hence the unique_ptr.
    std::unique_ptr<BaseGraphicsItem> copy(GraphicsItemFactory::CloneGraphics(source.get()));
    auto *clone = dynamic_cast<GifItem *>(copy.get());
    QVERIFY(clone);
    QCOMPARE(clone->filePath(), m_wide);
    QCOMPARE(clone->boundingRect(), source->boundingRect());
    QCOMPARE(clone->frames()->state(), QMovie::Running);

    source->setCenterRotate(30, true);
    std::unique_ptr<BaseGraphicsItem> turnedCopy(GraphicsItemFactory::CloneGraphics(source.get()));
    // The source stands at 30 degrees here, but a clone starts at 0, both in its committed angle
    // and in the widget that shows it.
    QCOMPARE(turnedCopy->committedRotation(), 0.0);
    QCOMPARE(static_cast<GifItem *>(turnedCopy.get())->getWidget()->rotation(), 0.0);
}

void GifItemTest::topLeftMovesAddUp()
{
    GifItem gif(m_wide);
    gif.setTopLeftPt(QPointF(10, 10));
    // The same point given twice moves the item twice, 10 + 10 = 20: the call takes an offset, not
    // a place to go to.
    gif.setTopLeftPt(QPointF(10, 10));
    QCOMPARE(gif.boundingRect().topLeft(), QPointF(20, 20));
    QCOMPARE(gif.committedRect().topLeft(), QPointF(20, 20));
}

void GifItemTest::unreadableFileGivesAnEmptyPicture()
{
    GifItem gif(m_dir.filePath("missing.gif"));
    QVERIFY(!gif.frames()->isValid());
    gif.setTopLeftPt(QPointF(5, 5));
    gif.scale(2, 2, QPointF(), true);
    // There is no picture to take a size from, so it is the minimum that keeps the item from
    // collapsing.
    QVERIFY(gif.boundingRect().width() >= 20);
}

void GifItemTest::gifPastThePictureBudgetIsNotPlayed()
{
    // Its frames would decode at 16000 x 16000, 1 GB each.
    const QString path = m_dir.filePath("huge.gif");
    QFile file(path);
    const QByteArray bytes = TestSupport::HostilePictures::gifDeclaring(QSize(16000, 16000));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    // Set up before the GIF is made, or the message about refusing it could be missed.
    MessageCapture log;
    // The peak is reset before the GIF is made, so that the growth measured below belongs to this
    // file and not to an earlier case.
    TestSupport::resetPeakMemory();
    const qint64 before = TestSupport::residentMemoryBytes();
    std::unique_ptr<GifItem> gif(placeCentred(m_scene, path));
    // The refusal may come only after the item has been placed, so it is waited for.
    QTRY_VERIFY(!gif->frames()->isValid());
    const qint64 grown = TestSupport::peakMemoryBytes() - before;
    // The limit is 48 MiB, while a single decoded frame takes about 1 GB, so decoding even one at
    // full size would fail here.
    QVERIFY2(grown < (qint64(48) << 20), QByteArray::number(grown));
    QVERIFY(!log.containing({QStringLiteral("animated picture not played: ") + path}).isEmpty());
}

void GifItemTest::sceneAddsGifsCentredInOneUndoStep()
{
    MediaScene scene;
    scene.addGif(m_wide);
    QCOMPARE(scene.itemsOf<GifItem>().size(), 1);
    GifItem *gif = scene.itemsOf<GifItem>().first();
    QCOMPARE(gif->boundingRect(), QRectF(860, 490, 200, 100));
    QVERIFY(gif->isDrawFinished());
    QVERIFY(!gif->uid().isEmpty());
    // One undo must remove the GIF completely; a separate record for centring it would leave it on
    // the scene.
    QVERIFY(scene.undo());
    QVERIFY(scene.itemsOf<GifItem>().isEmpty());
}

void GifItemTest::anEditorsGifPlaysAsQtReadsIt()
{
    // What the board showed before its frames were decoded elsewhere: each
    // frame as Qt's reader composites it, for the time it gives.
    const QString path = m_dir.filePath("editor.gif");
    QVERIFY(writeBytes(path, TestSupport::animatedGifWithTransparency()));
    QImageReader reader(path);
    QVector<QImage> frames;
    QVector<int> delays;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        frames << frame;
        // Asked after read(), so that it is the time for the frame just read. A delay of 0 counts
        // as 100 ms.
        delays << (reader.nextImageDelay() > 0 ? reader.nextImageDelay() : 100);
    }
    QCOMPARE(frames.size(), 4);
    QCOMPARE(delays, QVector<int>({200, 500, 100, 70}));

    MessageCapture log;
    MediaScene board;
    QGraphicsView view(&board);
    view.setGeometry(0, 0, 1920, 1080);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    board.addGif(path);
    GifItem *gif = board.itemsOf<GifItem>().first();
    QCOMPARE(gif->boundingRect(), QRectF(900, 500, 120, 80));
    // Played twice through: it loops.
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 0; n < frames.size(); ++n) {
            // A round lasts 200 + 500 + 100 + 70 = 870 ms. A frame missed by the polling comes
            // round again, more than ten times within the 10 s.
            QTRY_COMPARE_WITH_TIMEOUT(gif->frames()->currentFrameNumber(), n, 10000);
            // The expected frame also goes through QPixmap, which may change the pixel format;
            // QImage's comparison takes images of different formats as unequal.
            QCOMPARE(gif->frames()->currentPixmap().toImage(), QPixmap::fromImage(frames.at(n)).toImage());
            QCOMPARE(gif->frames()->nextFrameDelay(), delays.at(n));
            if (pass == 0 && n == 1)
                MediaTestKit::saveScreen(QStringLiteral("gif-on-the-board"));
        }
    }
    QCOMPARE(gif->frames()->frameCount(), frames.size());
    QCOMPARE(gif->frames()->state(), QMovie::Running);
    // A complaint about the file would contain this word, so a GIF that is played properly must
    // leave none in the log.
    QVERIFY2(log.containing({QStringLiteral("picture")}).isEmpty(), qPrintable(log.containing({"picture"}).join('\n')));
}

void GifItemTest::hostileGifsLeaveTheBoardFree_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("plays"); // its frames arrive while the board answers
    // About 23 s of Qt's decoder on a quiet machine (3 MB; 8.7 KB in a
    // lesson), every code past the frame's end but within what a frame of
    // its size may hold.
    QTest::newRow("GIF LZW data repeating the longest code")
        << TestSupport::DecoderBombs::gifRepeatingLongestCode(QSize(1000, 1000), 1, 2000000) << false;
    // Each frame about 2.5 s of Qt's decoder, played for ever.
    QTest::newRow("an inserted looping GIF")
        << TestSupport::DecoderBombs::gifRepeatingLongestCode(QSize(100, 100), 10, 170000) << true;
}

void GifItemTest::hostileGifsLeaveTheBoardFree()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, plays);
    const QString path = m_dir.filePath("hostile.gif");
    QVERIFY(writeBytes(path, bytes));
    QPushButton button(QStringLiteral("下一页"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    MessageCapture log;
    TestSupport::resetPeakMemory();
    // Held by pointers, so that the case can end the view and the board itself and then look for
    // decoders still at work.
    auto board = std::make_unique<MediaScene>();
    auto view = std::make_unique<QGraphicsView>(board.get());
    view->setGeometry(0, 0, 1920, 1080);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // Read once the window is up, so the cost of opening it is not counted against the GIF.
    const qint64 ownCpuBefore = TestSupport::cpuMs();
    board->addGif(path);
    GifItem *gif = board->itemsOf<GifItem>().first();
    const auto shownAtItsCentre = [&] {
        return view->viewport()->grab().toImage().pixelColor(view->mapFromScene(gif->boundingRect().center()));
    };
    // For three seconds a click every 300 ms, each answered within 1 s.
    qint64 slowest = 0;
    for (int click = 0; click < 10; ++click) {
        const qint64 answeredMs = clickAnsweredInMs(button, 1000);
        // The helper gives -1 when the limit passed without an answer, which would mean that the
        // event loop was held up.
        QVERIFY2(answeredMs >= 0, "a click was not answered within 1 s");
        slowest = qMax(slowest, answeredMs);
        QTest::qWait(300);
    }
    if (plays) {
        // Ten frames of about 2.5 s each need some 25 s of decoding. The clicks have already used
        // up at least 3 s of that, and the rest has to fit into 30 s.
        QTRY_VERIFY_WITH_TIMEOUT(gif->frames()->frameCount() == 10, 30000);
        const int shown = gif->frames()->currentFrameNumber();
        QTRY_VERIFY(gif->frames()->currentFrameNumber() != shown);
        QCOMPARE(shownAtItsCentre(), QColor(Qt::red));
    } else {
        // Still being decoded: the quiet placeholder shows meanwhile.
        QCOMPARE(gif->frames()->currentFrameNumber(), -1);
        QCOMPARE(shownAtItsCentre(), PagePictures::arrivingColour());
        MediaTestKit::saveScreen(QStringLiteral("gif-arriving"));
        QCOMPARE(gif->frames()->state(), QMovie::Running);
        // Shows that the decoding really goes on in another process. Without this, a GIF that had
        // been given up would pass the other checks just as well.
        QVERIFY(!busyDecoders().isEmpty());
    }
    // The program itself decodes none of it.
    const qint64 ownCpuMs = TestSupport::cpuMs() - ownCpuBefore;
    // Read before the board is taken down, so the figures cover the clicks and the playing but not
    // the clearing up.
    const qint64 peak = TestSupport::peakMemoryBytes();
    qInfo("slowest click answered in %lld ms, the program spent %lld ms of processor time, its peak %lld MiB", slowest,
          ownCpuMs, peak >> 20);
    // The decoding costs over 20 s of processor time in either row, so doing even a small part of
    // it in the program itself would go past this second.
    QVERIFY2(ownCpuMs < 1000, QByteArray::number(ownCpuMs));
    QVERIFY2(peak < qint64(700) << 20, QByteArray::number(peak));

    // The board ends: no decoder goes on with it.
    view.reset();
    // The view has gone first, as it shows this scene. Destroying the scene destroys the GIF with
    // it, and that has to stop the decoder even in the middle of a frame.
    board.reset();
    // Retried, because a process takes a moment to end, and each look alone takes 300 ms when a
    // decoder is running.
    QTRY_VERIFY_WITH_TIMEOUT(busyDecoders().isEmpty(), 3000);
}

TAVLO_TEST_CLASS(GifItemTest);
#include "tst_GifItem.moc"
