/*
 * Checks the frame drawn around a selection: its geometry, its hit areas and cursors, and what
 * dragging its corners, its rotate handle or its inside does to the items. A band drag creates the
 * frame; presses, moves and releases then go to it through the board or, for exact distances, by
 * direct calls. The results are read from the items' paths, the frame's rectangle and the last
 * undo group. Boxes have a 4 px pen, so a frame lies 2 px outside its boxes, and much of the
 * expected geometry follows from that.
 */
#include "CommonUITool.h"
#include "ItemTool.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "NestedViewFixture.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "PictureCursor.h"
#include "SceneData.h"
#include "SelectedRectItem.h"
#include "SelectionSupport.h"
#include "TestShapeItem.h"

#include "TestRegistry.h"

#include <QAbstractButton>
#include <QGraphicsProxyWidget>
#include <QtMath>
#include <QtTest>

using namespace SelectionSupport;

namespace {
// Compared exactly with grabbed pixels, so a blended edge pixel does not count as frame.
const QColor FrameOrange(255, 168, 0);

// A box's outline as its path now stands, from its top-left corner.
QPointF firstCorner(TestShapeItem *box)
{
    // The first element moves along with the path, so it reveals a turn or a mirroring that the
    // bounding rectangle alone cannot show. The path must not be empty.
    QPainterPath::Element const corner = box->oriPath().elementAt(0);
    return QPointF(corner.x, corner.y);
}

// Compares the four edges, so position and size are both covered. The tolerance is inclusive and
// absorbs the rounding of dragged points to whole pixels.
bool near(QRectF const &a, QRectF const &b, double tolerance = 0.5)
{
    return qAbs(a.left() - b.left()) <= tolerance && qAbs(a.top() - b.top()) <= tolerance &&
           qAbs(a.right() - b.right()) <= tolerance && qAbs(a.bottom() - b.bottom()) <= tolerance;
}

// QVERIFY2 prints only the message it is given, so this puts the actual and expected rectangles
// into readable form.
QString text(QRectF const &rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Each comparison adds 0 or 1. A result of 0 therefore means that nothing in pure frame orange was
// drawn anywhere in the image.
int framePixels(QImage const &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == FrameOrange;
    return count;
}

// A box selected alone by a band around it.
SelectedRectItem *selectBox(NestedViewFixture &board, QRectF const &rect)
{
    addBoxes(board, {rect});
    // A margin of 20 makes the band start beside the box and enclose it. QRect's bottom right lies
    // one pixel inside the edge: a box at 300 of size 80 gives a band from 280 to 399.
    QRect const around = rect.toRect().adjusted(-20, -20, 20, 20);
    return band(board, around.topLeft(), around.bottomRight());
}
} // namespace

class SelectionFrameTest : public QObject
{
    Q_OBJECT

private slots:
    // The reset also separates the rows of the data-driven tests, each of which builds a new
    // board.
    void cleanup() { CommonUITool::CurOperationModel = 1; }

    // Works out the frame, its handle, its bounds and its hit area for two boxes of different
    // height, then looks at the pixels.
    void theFrameIsBuiltAroundTheItems()
    {
        NestedViewFixture board;
        addBoxes(board, {QRectF(300, 300, 80, 80), QRectF(600, 320, 80, 60)});
        SelectedRectItem *frame = band(board, QPoint(280, 280), QPoint(700, 400));
        QVERIFY(frame);
        // The boxes with their 4 px pens: 298..682 by 298..382.
        QCOMPARE(frame->frameRect(), QRectF(298, 298, 384, 84));
        // The handle sits above the middle of the top edge: (298 + 682) / 2 = 490 across and 298 -
        // 30 = 268 down.
        QCOMPARE(frame->rotatePoint(), QPointF(490, 268));
        // Ten px are added around the frame and above the handle: 298 - 10 = 288, 268 - 10 = 258,
        // 682 + 10 = 692 and 382 + 10 = 392.
        QCOMPARE(frame->boundingRect(), QRectF(QPointF(288, 258), QPointF(692, 392)));
        QVERIFY(frame->zValue() > 10000);
        // The hit area reaches a little past the 10 px of a handle: 11 px from the corner or from
        // the rotate point still counts, 13 px does not.
        QPainterPath const hit = frame->shape();
        QVERIFY(hit.contains(QPointF(287, 298)));
        QVERIFY(!hit.contains(QPointF(285, 298)));
        QVERIFY(hit.contains(QPointF(490, 257)));
        QVERIFY(!hit.contains(QPointF(490, 255)));
        // This point lies in the gap between the boxes, so the whole inside of the frame can be
        // grabbed, not just the items.
        QVERIFY(hit.contains(QPointF(490, 340)));
        // Between the top edge and the rotate handle nothing is hit, although the connecting line
        // is drawn there.
        QVERIFY(!hit.contains(QPointF(490, 290)));
        // Drawn: the orange box and the teal handle above it.
        QImage const shown = board.grab();
        QCOMPARE(shown.pixelColor(450, 298), FrameOrange);
        QCOMPARE(shown.pixelColor(490, 268), QColor(0, 184, 169));
        // Halfway between the handle at 268 and the edge at 298, so this is the line that joins
        // them.
        QCOMPARE(shown.pixelColor(490, 283), QColor(0, 184, 169));
    }

    void pressesHitWithinTenPixels_data()
    {
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<int>("corner");
        // The expected part: 1 to 4 for the corners in the order listed below, 5 for the rotate
        // handle, 0 for the inside and 6 for a miss.
        QTest::addColumn<int>("part");
        // Corners 0..3: top-left, top-right, bottom-left, bottom-right; 4 the
        // rotate handle.
        QTest::newRow("top-left at 10") << QPointF(6, 8) << 0 << 1;
        // The offset (6, 8) is exactly 10 long and still hits the corner. This one is about 10.6
        // long and falls through to the inside.
        QTest::newRow("top-left past 10, inside") << QPointF(7, 8) << 0 << 0;
        // About 11.3 from the corner and beyond the frame, so it hits nothing.
        QTest::newRow("top-left outside") << QPointF(-8, -8) << 0 << 6;
        QTest::newRow("top-right") << QPointF(-6, 8) << 1 << 2;
        QTest::newRow("bottom-left") << QPointF(6, -8) << 2 << 3;
        QTest::newRow("bottom-right") << QPointF(0, 0) << 3 << 4;
        QTest::newRow("rotate handle") << QPointF(0, 10) << 4 << 5;
        QTest::newRow("above the rotate handle") << QPointF(0, -11) << 4 << 6;
    }

    // Calls the frame's handlers directly, so the offsets keep their exact lengths and no rounding
    // to pixels can shift the limit of 10.
    void pressesHitWithinTenPixels()
    {
        QFETCH(QPointF, offset);
        QFETCH(int, corner);
        QFETCH(int, part);
        NestedViewFixture board;
        SelectedRectItem *frame = selectBox(board, QRectF(300, 300, 80, 80));
        QVERIFY(frame);
        QRectF const r = frame->frameRect();
        // The order must match the corner column. It runs by rows, not clockwise: bottom left
        // comes before bottom right.
        QPointF const places[] = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), frame->rotatePoint()};
        frame->pressEvent(places[corner] + offset);
        QCOMPARE(frame->grabbedPart(), part);
        // A release without movement keeps the part and records nothing.
        int const undos = undoCount(board);
        frame->releaseEvent(places[corner] + offset);
        QCOMPARE(frame->grabbedPart(), part);
        QCOMPARE(undoCount(board), undos);
    }

    void hoverCursorsNameTheHandle_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("picture");
        // The frame is 298..382 both ways; the rotate handle at (340, 268).
        QString const falling = ":/Nestra/images/mouseCursor/guangbiao3@2x.png";
        // The pictures belong to the diagonals: falling for top left and bottom right, rising for
        // the other two corners.
        QString const rising = ":/Nestra/images/mouseCursor/guangbiao4@2x.png";
        QTest::newRow("top-left") << QPoint(300, 300) << falling;
        QTest::newRow("bottom-right") << QPoint(380, 380) << falling;
        QTest::newRow("top-right") << QPoint(380, 300) << rising;
        QTest::newRow("bottom-left") << QPoint(300, 380) << rising;
        QTest::newRow("rotate handle") << QPoint(340, 270) << ":/Nestra/images/mouseCursor/guangbiao2@2x.png";
        QTest::newRow("inside") << QPoint(340, 340) << ":/Nestra/images/mouseCursor/guangbiao1@2x.png";
        // Six px outside the left edge but 42 px from either corner on that side, so no handle is
        // near and the plain arrow stays.
        QTest::newRow("beside the box") << QPoint(292, 340) << QString();
    }

    void hoverCursorsNameTheHandle()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, picture);
        NestedViewFixture board;
        SelectedRectItem *frame = selectBox(board, QRectF(300, 300, 80, 80));
        QVERIFY(frame);
        // Enters over the inside first and reaches the target in two moves one pixel apart, so the
        // last one is a real change of position.
        board.moveTo(QPoint(340, 345));
        board.moveTo(at + QPoint(1, 0));
        board.moveTo(at);
        QCursor const shown = frame->cursor();
        if (picture.isEmpty()) {
            QCOMPARE(shown.shape(), Qt::ArrowCursor);
            return;
        }
        // Built with the same size of 30, which puts the hot spot at its middle, (15, 15).
        QCursor const expected = pictureCursor(picture.toLatin1().constData(), 30);
        QCOMPARE(shown.shape(), Qt::BitmapCursor);
        QCOMPARE(shown.hotSpot(), QPoint(15, 15));
        // Compared as images, because the shape only says that some bitmap is set, not which one.
        QCOMPARE(shown.pixmap().toImage(), expected.pixmap().toImage());
        // Leaving the frame must give the arrow back.
        board.moveTo(QPoint(900, 700));
        QCOMPARE(frame->cursor().shape(), Qt::ArrowCursor);
    }

    void cornerDrags_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        // One factor serves both directions, the smaller of the two. In the first row the width
        // would go from 84 to 168, factor 2, but the height stays 84, factor 1, so the box keeps
        // its size.
        QTest::addColumn<double>("factor");
        // The frame corner opposite the dragged one, which must stay in place.
        QTest::addColumn<QPointF>("anchor");
        // (300, 300, 80, 80) with its pen: the frame is (298, 298, 84, 84).
        QTest::newRow("bottom-right to twice the width")
            << QRectF(300, 300, 80, 80) << QPoint(382, 382) << QPoint(466, 382) << 1.0 << QPointF(298, 298);
        QTest::newRow("bottom-right to twice the size")
            << QRectF(300, 300, 80, 80) << QPoint(382, 382) << QPoint(466, 466) << 2.0 << QPointF(298, 298);
        // The width goes from 84 to 340 - 298 = 42 and the height from 84 to 382 - 340 = 42, so
        // both give 0.5.
        QTest::newRow("top-right to half the size")
            << QRectF(300, 300, 80, 80) << QPoint(382, 298) << QPoint(340, 340) << 0.5 << QPointF(298, 382);
        // (300, 300, 120, 60): the frame is (298, 298, 124, 64); the smaller
        // factor is 20 / 124.
        QTest::newRow("top-left past bottom-right")
            << QRectF(300, 300, 120, 60) << QPoint(298, 298) << QPoint(500, 500) << 20.0 / 124 << QPointF(422, 362);
    }

    // Drags a corner through the view and compares the path with a scaling about the fixed corner.
    // In the last row the pointer passes that corner, and the frame's width stops at 20 instead of
    // turning over.
    void cornerDrags()
    {
        QFETCH(QRectF, box);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(double, factor);
        QFETCH(QPointF, anchor);
        NestedViewFixture board;
        SelectedRectItem *frame = selectBox(board, box);
        QVERIFY(frame);
        auto *item = dynamic_cast<TestShapeItem *>(frame->items().first());
        int const undos = undoCount(board);
        board.drag(from, to, 3);
        // This holds for the row with factor 1 too: a drag that leaves the size as it was still
        // adds a step.
        QCOMPARE(undoCount(board), undos + 1);
        auto const group = board.page()->mUndoList.last();
        QCOMPARE(group.size(), 1);
        QCOMPARE(group.first().type, RecordPathChanged);
        // Scales about the anchor. For half the size, (300, 300) about (298, 382) becomes (298 +
        // 1, 382 - 41) = (299, 341), and the box measures 40 by 40.
        QRectF const expected(anchor + (box.topLeft() - anchor) * factor, box.size() * factor);
        QRectF const now = item->oriPath().boundingRect();
        QVERIFY2(near(now, expected), qPrintable(text(now) + " != " + text(expected)));
        // Never mirrored: the outline still starts at its top-left corner.
        QVERIFY(qAbs(firstCorner(item).x() - expected.left()) < 0.5);
        QVERIFY(qAbs(firstCorner(item).y() - expected.top()) < 0.5);
        // The frame is fitted again to the item, whose bounding rectangle includes the pen.
        QVERIFY(near(frame->frameRect(), item->boundingRect()));
        board.undo();
        // Compared without the tolerance used above: undo has to give back the exact rectangle.
        QCOMPARE(item->oriPath().boundingRect(), box);
    }

    // Uses an oblong box, since a square would look the same after a quarter turn.
    void aQuarterTurnClockwise()
    {
        NestedViewFixture board;
        SelectedRectItem *frame = selectBox(board, QRectF(300, 300, 120, 60));
        QVERIFY(frame);
        auto *item = dynamic_cast<TestShapeItem *>(frame->items().first());
        QPointF const centre = frame->frameRect().center();
        QCOMPARE(centre, QPointF(360, 330));
        QCOMPARE(frame->rotatePoint(), QPointF(360, 268));
        // From the handle along a quarter circle to the right of the centre.
        board.press(QPoint(360, 268));
        // Twelve steps of 7.5 degrees lead from -90, straight up, to 0, on the right. As y grows
        // downwards, rising angles run clockwise. The radius 62 is the distance from the centre at
        // 330 to the handle at 268.
        for (int step = 1; step <= 12; ++step) {
            double const angle = qDegreesToRadians(-90.0 + step * 7.5);
            board.moveTo((centre + 62 * QPointF(qCos(angle), qSin(angle))).toPoint());
        }
        // During the drag the turn is held in the frame's own rotation. Only a lower bound is
        // checked, as the points are rounded to pixels.
        QVERIFY(frame->rotation() > 80);
        board.release(QPoint(422, 330));
        // Turned clockwise: the top-left corner went to the top-right.
        QVERIFY2(near(item->oriPath().boundingRect(), QRectF(330, 270, 60, 120)),
                 qPrintable(text(item->oriPath().boundingRect())));
        // Relative to the centre the corner is at (-60, -30). A clockwise quarter turn makes that
        // (30, -60), which is (390, 270) on the board.
        QVERIFY(QLineF(firstCorner(item), QPointF(390, 270)).length() < 0.5);
        // On release the turn has gone into the item's path, so the frame stands upright again,
        // with width and height exchanged about the same centre.
        QCOMPARE(frame->rotation(), 0.0);
        QVERIFY(near(frame->frameRect(), QRectF(328, 268, 64, 124)));
        QCOMPARE(board.page()->mUndoList.last().first().type, RecordPathChanged);
    }

    void theTurnAngle_data()
    {
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<double>("angle");
        // About (10, 10) from (10, 0).
        QTest::newRow("the same point") << QPointF(10, 0) << 0.0;
        // At the centre there is no direction to measure, and the result must be 0.
        QTest::newRow("the centre") << QPointF(10, 10) << 0.0;
        QTest::newRow("a quarter clockwise") << QPointF(20, 10) << 90.0;
        // Three quarters clockwise is reported as a quarter back, while the half turn below comes
        // out as +180.
        QTest::newRow("a quarter back") << QPointF(0, 10) << -90.0;
        QTest::newRow("a half turn") << QPointF(10, 20) << 180.0;
    }

    // The function is static and takes the centre, the start and the end point, so no board is
    // needed.
    void theTurnAngle()
    {
        QFETCH(QPointF, to);
        QFETCH(double, angle);
        QCOMPARE(SelectedRectItem::getRotateAngle(QPointF(10, 10), QPointF(10, 0), to), angle);
    }

    // Follows all pieces of three strokes through one drag and compares the order of the records
    // with the order of the frame's items.
    void aDragOfThreeStrokesIsOneUndoStep()
    {
        NestedViewFixture board;
        QList<PenGroupItem *> strokes;
        for (int y : {200, 300, 400})
            strokes.append(drawStroke(board, QPoint(200, y), QPoint(600, y)));
        // A stroke may consist of several pieces, so they are counted here and compared with the
        // frame's list below.
        int pieceCount = 0;
        for (PenGroupItem *stroke : strokes)
            pieceCount += stroke->getPenPathItemList().size();
        SelectedRectItem *frame = band(board, QPoint(150, 150), QPoint(650, 450));
        QVERIFY(frame);
        QList<BaseShapeObject *> pieces;
        QList<QPainterPath> before;
        for (QGraphicsItem *item : frame->items()) {
            // The frame lists the pieces themselves, not their groups, so the cast to PenItem has
            // to succeed for the next line to work.
            pieces.append(dynamic_cast<PenItem *>(item));
            before.append(pieces.last()->oriPath());
        }
        QCOMPARE(pieces.size(), pieceCount);
        int const undos = undoCount(board);
        // The press lands midway between the strokes at 200 and 300, so the inside of the frame
        // takes it. The way is (60, 40) in five moves, which must end up as one step.
        board.drag(QPoint(400, 250), QPoint(460, 290), 5);
        QCOMPARE(undoCount(board), undos + 1);
        auto const group = board.page()->mUndoList.last();
        QCOMPARE(group.size(), pieces.size());
        for (int i = 0; i < pieces.size(); ++i) {
            QCOMPARE(group.at(i).shapeID, pieces.at(i)->shapeID());
            QCOMPARE(group.at(i).type, RecordShapeMoved);
            QCOMPARE(pieces.at(i)->oriPath(), before.at(i).translated(60, 40));
        }
        board.undo();
        for (int i = 0; i < pieces.size(); ++i)
            QCOMPARE(pieces.at(i)->oriPath(), before.at(i));
    }

    // Opens a panel first, so the drag has the frame, the bar and the panel to hide.
    void theFrameAndItsBarsHideDuringADrag()
    {
        NestedViewFixture board;
        SelectedRectItem *frame = selectBox(board, QRectF(300, 300, 80, 80));
        QVERIFY(frame);
        QVERIFY(waitForToolBar(frame));
        clickProxied(board, frame->toolProxy(), "pBorder");
        QVERIFY(frame->borderPanelProxy()->isVisible());
        // Proves that the counter finds the frame while it is shown; without this, the 0 during
        // the drag would say little.
        QVERIFY(framePixels(board.grab()) > 100);
        board.press(QPoint(340, 340));
        board.moveTo(QPoint(370, 360));
        QVERIFY(frame->isActing());
        QVERIFY(!frame->toolProxy()->isVisible());
        QVERIFY(!frame->borderPanelProxy()->isVisible());
        // The button must come up together with its panel, or it would look open with nothing
        // below it.
        QVERIFY(!frame->itemTool()->findChild<QAbstractButton *>("pBorder")->isChecked());
        QCOMPARE(framePixels(board.grab()), 0);
        board.release(QPoint(370, 360));
        QVERIFY(waitForToolBar(frame));
        // Centred 20 below the frame's handles.
        QRectF const r = frame->frameRect();
        // The drag goes from (340, 340) to (370, 360), so the frame at (298, 298) moves by 30 and
        // 20.
        QCOMPARE(r, QRectF(328, 318, 84, 84));
        QRectF const bar = frame->toolProxy()->geometry();
        QCOMPARE(bar.center().x(), r.center().x());
        // The 10 is the reach of the handles below the frame and the 20 the gap: 402 + 10 + 20 =
        // 432.
        QCOMPARE(bar.top(), r.bottom() + 10 + 20);
        // The bar returns after the drag, but the panel waits for a new click.
        QVERIFY(!frame->borderPanelProxy()->isVisible());
    }

    // Near an edge of the view the bar moves above the frame or along the
    // edge, and its panel opens on the side with room: both stay in sight.
    void barAndPanelStayInTheView_data()
    {
        // The top left corner of a box measuring 120 by 80. The smallest value, 30, leaves room
        // for the band to start 20 px outside it, at (10, 10).
        QTest::addColumn<QPointF>("at");
        QTest::newRow("top") << QPointF(540, 30);
        QTest::newRow("middle") << QPointF(540, 360);
        QTest::newRow("bottom") << QPointF(540, 690);
        QTest::newRow("top left") << QPointF(30, 30);
        QTest::newRow("top right") << QPointF(1050, 30);
        QTest::newRow("bottom left") << QPointF(30, 690);
        QTest::newRow("bottom right") << QPointF(1050, 690);
    }

    void barAndPanelStayInTheView()
    {
        QFETCH(QPointF, at);
        NestedViewFixture board;
        SelectedRectItem *frame = selectBox(board, QRectF(at, QSizeF(120, 80)));
        QVERIFY(frame);
        QVERIFY(waitForToolBar(frame));
        // The view's size is used as a rectangle in scene coordinates, so the bar and panel below
        // are mapped to the scene before they are compared.
        QRectF const view(0, 0, NestedViewFixture::Width, NestedViewFixture::Height);
        QRectF const bar = frame->mapRectToScene(frame->toolProxy()->geometry());
        QVERIFY2(view.contains(bar), qPrintable(QStringLiteral("bar at %1,%2").arg(bar.x()).arg(bar.y())));
        // The bounds include the handles. The bar must lie wholly below or wholly above them, so
        // moving it sideways along an edge may not bring it level with the frame.
        QRectF const handles = frame->mapRectToScene(frame->boundingRect());
        QVERIFY(!bar.intersects(frame->mapRectToScene(frame->frameRect())));
        QVERIFY(bar.top() >= handles.bottom() || bar.bottom() <= handles.top());
        clickProxied(board, frame->toolProxy(), "pBorder");
        QVERIFY(frame->borderPanelProxy()->isVisible());
        QRectF const panel = frame->mapRectToScene(frame->borderPanelProxy()->geometry());
        QVERIFY2(view.contains(panel), qPrintable(QStringLiteral("panel at %1,%2").arg(panel.x()).arg(panel.y())));
        QVERIFY(!panel.intersects(bar));
    }

    // The first finger drags the frame while a second lands outside it and moves another way. Only
    // the first may count.
    void aSecondFingerIsIgnored()
    {
        NestedViewFixture board;
        SelectedRectItem *frame = selectBox(board, QRectF(300, 300, 80, 80));
        QVERIFY(frame);
        auto *item = dynamic_cast<TestShapeItem *>(frame->items().first());
        board.touch().press(0, QPoint(340, 340), board.handle());
        // The first finger is reported as stationary while the second lands, which keeps both in
        // one touch sequence.
        board.touch().stationary(0).press(1, QPoint(900, 600), board.handle());
        for (int step = 1; step <= 5; ++step)
            board.touch()
                .move(0, QPoint(340 + step * 10, 340), board.handle())
                .move(1, QPoint(900 - step * 40, 600 - step * 50), board.handle());
        board.touch().release(0, QPoint(390, 340), board.handle()).release(1, QPoint(700, 350), board.handle());
        // Moved by the first finger's 50 px only. The second went from (900, 600) to (700, 350),
        // which would show as a shift or a change of size if it took part.
        QCOMPARE(item->oriPath().boundingRect(), QRectF(350, 300, 80, 80));
        QCOMPARE(board.page()->mUndoList.last().size(), 1);
    }
};

TAVLO_TEST_CLASS(SelectionFrameTest);

#include "tst_selectionframe.moc"
