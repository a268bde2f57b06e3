// The GIF item: placement, animation, minimum size, scale, move and rotation
// about the picture's centre, and clones.

#include "MediaTestKit.h"
#include "TestBoardScene.h"

#include "media/GifFrames.h"
#include "media/GifItem.h"
#include "selection/GraphicsItemFactory.h"

#include "CodingBomb.h"
#include "HostilePictures.h"
#include "MediaFixtures.h"
#include "MessageCapture.h"
#include "TestRegistry.h"

#include <QFile>
#include <QGraphicsProxyWidget>
#include <QMovie>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr double Tolerance = 1e-6;

bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < Tolerance && std::abs(a.y() - b.y()) < Tolerance;
}

// Centred in the scene, as the board scene places a new GIF.
GifItem *placeCentred(QGraphicsScene &scene, const QString &path)
{
    auto *gif = new GifItem(path);
    scene.addItem(gif);
    const QRectF bounds = gif->boundingRect();
    gif->setTopLeftPt(QPointF((scene.width() - bounds.width()) / 2, (scene.height() - bounds.height()) / 2));
    gif->drawFinish();
    return gif;
}

} // namespace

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
    m_scene.setSceneRect(0, 0, 1920, 1080);
}

void GifItemTest::newGifStandsCentredAndAnimates()
{
    std::unique_ptr<GifItem> gif(placeCentred(m_scene, m_wide));
    QCOMPARE(gif->type(), QGraphicsItem::UserType + 111);
    QCOMPARE(gif->name(), QString("GifItem"));
    QCOMPARE(int(gif->propertyFlags()), 0x26000);
    QCOMPARE(gif->boundingRect(), QRectF(860, 490, 200, 100));
    QCOMPARE(gif->pos(), QPointF());
    QCOMPARE(gif->frames()->state(), QMovie::Running);
    QTRY_COMPARE(gif->frames()->frameCount(), 2);
    const int first = gif->frames()->currentFrameNumber();
    QTRY_VERIFY(gif->frames()->currentFrameNumber() != first);
    // The proxy leaves the pointer to the item.
    QVERIFY(!(gif->getWidget()->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!gif->getWidget()->acceptHoverEvents());
}

void GifItemTest::tinyGifNeverShrinksBelowTheMinimum()
{
    std::unique_ptr<GifItem> gif(placeCentred(m_scene, m_tiny));
    const QPointF centre = gif->boundingRect().center();
    gif->scale(0.5, 0.5, centre, true);
    QVERIFY(gif->boundingRect().width() >= 20);
    QVERIFY(gif->boundingRect().height() >= 20);
    gif->scale(0.1, 0.1, centre, false);
    QCOMPARE(gif->getWidget()->size(), QSizeF(20, 20));
}

void GifItemTest::scaledGifMovesAndTurnsAboutItsNewCentre()
{
    std::unique_ptr<GifItem> gif(placeCentred(m_scene, m_wide));
    gif->scale(1.5, 1.5, QPointF(960, 540), true);
    QCOMPARE(gif->boundingRect(), QRectF(810, 465, 300, 150));
    gif->move(40, 0, false);
    gif->move(100, -20, true);
    QCOMPARE(gif->boundingRect(), QRectF(910, 445, 300, 150));
    gif->setCenterRotate(90, true);
    // Turned about its own centre: the centre stays, the sides swap.
    QVERIFY(near(gif->boundingRect().center(), QPointF(1060, 520)));
    QVERIFY(near(QPointF(gif->boundingRect().width(), gif->boundingRect().height()), QPointF(150, 300)));
}

void GifItemTest::recordedTurnsAddUp()
{
    std::unique_ptr<GifItem> gif(placeCentred(m_scene, m_wide));
    gif->adoptElementData(std::make_unique<Bralen::Kesh_Desktop::PPTData::PPTElement>(), false);
    gif->setCenterRotate(10, false);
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
    std::unique_ptr<BaseGraphicsItem> copy(GraphicsItemFactory::CloneGraphics(source.get()));
    auto *clone = dynamic_cast<GifItem *>(copy.get());
    QVERIFY(clone);
    QCOMPARE(clone->filePath(), m_wide);
    QCOMPARE(clone->boundingRect(), source->boundingRect());
    QCOMPARE(clone->frames()->state(), QMovie::Running);

    source->setCenterRotate(30, true);
    std::unique_ptr<BaseGraphicsItem> turnedCopy(GraphicsItemFactory::CloneGraphics(source.get()));
    QCOMPARE(turnedCopy->committedRotation(), 0.0);
    QCOMPARE(static_cast<GifItem *>(turnedCopy.get())->getWidget()->rotation(), 0.0);
}

void GifItemTest::topLeftMovesAddUp()
{
    GifItem gif(m_wide);
    gif.setTopLeftPt(QPointF(10, 10));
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
    MessageCapture log;
    TestSupport::resetPeakMemory();
    const qint64 before = TestSupport::residentMemoryBytes();
    std::unique_ptr<GifItem> gif(placeCentred(m_scene, path));
    QTRY_VERIFY(!gif->frames()->isValid());
    const qint64 grown = TestSupport::peakMemoryBytes() - before;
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
    QVERIFY(scene.undo());
    QVERIFY(scene.itemsOf<GifItem>().isEmpty());
}

TAVLO_TEST_CLASS(GifItemTest);
#include "tst_GifItem.moc"
