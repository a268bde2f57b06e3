/*
 * Tests the eraser on strokes that are drawn or laid straight into the scene. A press puts a
 * picture in the scene and erases under its rectangle, moves erase the area swept between
 * positions, and the release takes the picture away. Pieces are cut where their centre line enters
 * the area, and those wholly covered are deleted. The rectangle is 100 x 150 at the normal scale
 * and centred on the pointer, and the expected coordinates follow from that.
 */
#include "BaseOperation.h"
#include "Common.h"
#include "MiniPathItem.h"
#include "MyMiniGraphicsScene.h"
#include "MyMiniGraphicsView.h"
#include "OverlayViewFixture.h"
#include "UIManager.h"

#include "TestRegistry.h"

#include <QGraphicsPixmapItem>
#include <QtTest>

namespace {
QPolygonF polyline(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

// A stroke piece laid straight into the scene, as the pen would leave it.
MiniPathItem *addPiece(MyMiniGraphicsScene *scene, QPolygonF const &points, int width, double z)
{
    // The scene takes ownership in addItem, so the returned pointer is valid only until the eraser
    // or the scene deletes the piece.
    auto *piece = new MiniPathItem;
    QPen pen(QColor(QStringLiteral("#FFA800")));
    pen.setWidth(width);
    piece->setPen(pen);
    QPainterPath path;
    path.addPolygon(points);
    piece->setPath(path);
    piece->setZValue(z);
    scene->addItem(piece);
    return piece;
}

// A piece that reports its destruction.
class TrackedPiece : public MiniPathItem
{
public:
    explicit TrackedPiece(bool *destroyed)
        : mDestroyed(destroyed)
    {
    }
    ~TrackedPiece() override { *mDestroyed = true; }

private:
    bool *mDestroyed;
};

// Finds the picture by its type, as stroke pieces are not pixmap items. Returns null when none is
// in the scene, which is how the tests see that no erasing is under way.
QGraphicsPixmapItem *eraserPicture(OverlayViewFixture const &overlay)
{
    for (QGraphicsItem *item : overlay.scene()->items()) {
        if (auto *picture = dynamic_cast<QGraphicsPixmapItem *>(item))
            return picture;
    }
    return nullptr;
}
} // namespace

class EraserTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Common::getInstance()->InitSize(QSize(1920, 1080)); }

    void thePictureFollowsAPressUntilTheRelease_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920") << 1920 << QSize(100, 150);
        QTest::newRow("3840") << 3840 << QSize(200, 300);
        // Narrow screens keep the design size, like every overlay widget.
        QTest::newRow("1366") << 1366 << QSize(100, 150);
    }
    void thePictureFollowsAPressUntilTheRelease()
    {
        QFETCH(int, screenWidth);
        QFETCH(QSize, size);
        // Set before the fixture creates the view, so that the eraser is made and used at the
        // scale under test.
        Common::getInstance()->InitSize(QSize(screenWidth, 1080));
        OverlayViewFixture overlay;
        overlay.view->setTool(MyMiniGraphicsView::Eraser);
        overlay.press(QPoint(400, 300));
        QGraphicsPixmapItem *picture = eraserPicture(overlay);
        QVERIFY(picture);
        // At the normal scale the rectangle runs from (350, 225) to (450, 375) around the press at
        // (400, 300).
        QCOMPARE(picture->sceneBoundingRect(),
                 QRectF(QPointF(400, 300) - QPointF(size.width() / 2, size.height() / 2), QSizeF(size)));
        // Far above the z values the strokes have in these tests, so the picture is drawn over
        // them.
        QCOMPARE(picture->zValue(), 9000.0);
        overlay.moveTo(QPoint(500, 320));
        QCOMPARE(picture->sceneBoundingRect().center(), QPointF(500, 320));
        overlay.saveGrab(QStringLiteral("overlay_eraser_picture"));
        overlay.release(QPoint(500, 320));
        QVERIFY(overlay.scene()->items().isEmpty());
    }

    void aGrazedStrokeKeepsItsPoints()
    {
        OverlayViewFixture overlay;
        // With a width of 20 the outline covers y 90 to 110 around a centre line at 100. A press
        // at y 178 puts the rectangle's top at 103, which overlaps the outline but stays below the
        // centre line, so nothing is cut.
        QPolygonF const line = polyline({{100, 100}, {250, 100}, {400, 100}});
        MiniPathItem *piece = addPiece(overlay.scene(), line, 20, 3);
        overlay.view->setTool(MyMiniGraphicsView::Eraser);
        // The rectangle reaches 3 px into the piece's outline, not to its centre line.
        overlay.press(QPoint(250, 100 + 75 + 3));
        overlay.release(QPoint(250, 178));
        QCOMPARE(overlay.pieces(), QList<MiniPathItem *>{piece});
        QCOMPARE(piece->getPolygon(), line);
    }

    void aThickStrokeIsCutWhereItsCentreLineEntersTheRectangle()
    {
        OverlayViewFixture overlay;
        addPiece(overlay.scene(), polyline({{100, 300}, {700, 300}}), 40, 7.6);
        overlay.view->setTool(MyMiniGraphicsView::Eraser);
        // The rectangle covers x 350 to 450, so the line from 100 to 700 is left as 100 to 350 and
        // 450 to 700.
        overlay.press(QPoint(400, 300));
        overlay.release(QPoint(400, 300));
        auto const pieces = overlay.pieces();
        QCOMPARE(pieces.size(), 2);
        // Lowest first: the new piece lies at the cut piece's z, truncated.
        QCOMPARE(pieces.at(0)->getPolygon(), polyline({{450, 300}, {700, 300}}));
        QCOMPARE(pieces.at(0)->zValue(), 7.0);
        QCOMPARE(pieces.at(1)->getPolygon(), polyline({{100, 300}, {350, 300}}));
        QCOMPARE(pieces.at(1)->zValue(), 7.6);
        QCOMPARE(pieces.at(1)->pen(), pieces.at(0)->pen());
        QImage const shown = overlay.grab();
        // (400, 290) is in the gap and must look like the empty corner. (300, 290) is 10 above the
        // centre line, still within the 20 that a 40 wide stroke reaches.
        QCOMPARE(shown.pixelColor(400, 290), shown.pixelColor(5, 5));
        QCOMPARE(shown.pixelColor(300, 290), QColor(QStringLiteral("#FFA800")));
    }

    void aSweepTakesOutCoveredPiecesAndSplitsCrossedOnes()
    {
        OverlayViewFixture overlay;
        overlay.drag(QPoint(100, 400), QPoint(1100, 400), 8);
        // A press and release without a move leaves a dot, 50 above the line and in the path of
        // the sweep.
        overlay.press(QPoint(500, 350));
        overlay.release(QPoint(500, 350));
        overlay.view->setTool(MyMiniGraphicsView::Eraser);
        overlay.press(QPoint(300, 250));
        overlay.moveAlong(QPoint(300, 250), QPoint(650, 450), 10);
        overlay.release(QPoint(650, 450));
        overlay.saveGrab(QStringLiteral("overlay_erased"));

        QImage const shown = overlay.grab();
        QColor const empty = shown.pixelColor(5, 5);
        QCOMPARE(shown.pixelColor(500, 400), empty);
        QCOMPARE(shown.pixelColor(150, 400), QColor(QStringLiteral("#F73859")));
        QCOMPARE(shown.pixelColor(900, 400), QColor(QStringLiteral("#F73859")));
        // At the stroke's height the sweep's hull runs from x 381 (the edge
        // joining the bottom-left corners) to 700 (the last rectangle's side).
        for (MiniPathItem *piece : overlay.pieces()) {
            QVERIFY(!piece->isSinglePnt()); // the dot went whole
            QRectF const bounds = piece->path().boundingRect();
            // The left limit comes from the line between the bottom-left corners, (250, 325) to
            // (600, 525), which is at x 381.25 when y is 400. One pixel is allowed on either side.
            QVERIFY2(bounds.right() <= 382 || bounds.left() >= 699, qPrintable(QString::number(bounds.left())));
        }
    }

    void aCoveredPieceIsDestroyed()
    {
        OverlayViewFixture overlay;
        bool destroyed = false;
        auto *piece = new TrackedPiece(&destroyed);
        piece->setPen(QPen(Qt::white, 6));
        // The path from x 390 to 410 lies wholly within the rectangle's 350 to 450, so no part is
        // left to keep.
        QPainterPath path(QPointF(390, 300));
        path.lineTo(410, 300);
        piece->setPath(path);
        overlay.scene()->addItem(piece);
        overlay.view->setTool(MyMiniGraphicsView::Eraser);
        overlay.press(QPoint(400, 300));
        // Checked before the release: the piece is deleted during the press itself, not when the
        // erasing ends.
        QVERIFY(destroyed);
        overlay.release(QPoint(400, 300));
        QVERIFY(overlay.scene()->items().isEmpty());
    }

    void aSecondFingerErasesNothing()
    {
        OverlayViewFixture overlay;
        addPiece(overlay.scene(), polyline({{100, 500}, {700, 500}}), 6, 1);
        overlay.view->setTool(MyMiniGraphicsView::Eraser);
        // The first finger holds the eraser at a spot away from the stroke. Each touch() sequence
        // is sent when its temporary object dies at the end of the statement.
        overlay.touch().press(0, QPoint(1000, 100), overlay.handle());
        // The resting finger is listed as stationary so that it stays down. The second then moves
        // to where its rectangle would cross the stroke at y 500.
        overlay.touch().stationary(0).press(1, QPoint(400, 450), overlay.handle());
        overlay.touch().stationary(0).move(1, QPoint(400, 520), overlay.handle());
        overlay.touch().release(0, QPoint(1000, 100), overlay.handle()).release(1, QPoint(400, 520), overlay.handle());
        QCOMPARE(overlay.pieces().size(), 1);
        QCOMPARE(overlay.pieces().first()->getPolygon(), polyline({{100, 500}, {700, 500}}));

        // The first finger erases.
        overlay.touch().press(0, QPoint(400, 300), overlay.handle());
        // The same kind of move by the first finger cuts out x 350 to 450 and leaves two pieces.
        overlay.touch().move(0, QPoint(400, 500), overlay.handle());
        QVERIFY(eraserPicture(overlay));
        overlay.touch().release(0, QPoint(400, 500), overlay.handle());
        QVERIFY(!eraserPicture(overlay));
        QCOMPARE(overlay.pieces().size(), 2);
    }

    // The eraser takes out the pieces of a stroke still being drawn (the
    // tool switched with the mouse down): that stroke draws nothing more.
    void anErasedOpenStrokeDrawsNoMore()
    {
        OverlayViewFixture overlay;
        overlay.press(QPoint(300, 300));
        overlay.moveAlong(QPoint(300, 300), QPoint(340, 300), 4);
        QVERIFY(overlay.pieces().size() > 3);
        overlay.view->setTool(MyMiniGraphicsView::Eraser);
        // Touch is used because the mouse button is still down from the open stroke. The rectangle
        // covers x 270 to 370 and so takes in the whole stroke from 300 to 340.
        overlay.touch().press(0, QPoint(320, 300), overlay.handle());
        overlay.touch().release(0, QPoint(320, 300), overlay.handle());
        QVERIFY(overlay.scene()->items().isEmpty());
        overlay.view->setTool(MyMiniGraphicsView::Pen);
        // The mouse goes on with the stroke it began before the switch; its pieces are gone, and
        // the later moves must not add new ones.
        overlay.moveAlong(QPoint(340, 300), QPoint(700, 300), 8);
        overlay.release(QPoint(700, 300));
        QVERIFY(overlay.scene()->items().isEmpty());
    }

    void thePictureDiesWithTheOperation()
    {
        // Declared outside the block so that it outlives the fixture and can show whether the
        // operation was deleted with it.
        QPointer<QObject> eraser;
        {
            OverlayViewFixture overlay;
            overlay.view->setTool(MyMiniGraphicsView::Eraser);
            eraser = overlay.view->currentOperation();
            overlay.press(QPoint(400, 300)); // left open: the picture is in the scene
        }
        QVERIFY(!eraser);
    }
};

TAVLO_TEST_CLASS(EraserTest);

#include "tst_eraser.moc"
