/*
 * Checks pen strokes, each a group holding a list of pieces: the list operations, the style passed
 * to pieces, the points, hit shape and painting, and a drag on the board. Apart from that drag,
 * the tests use bare items or a plain scene without a view, so a failure there points at the items
 * themselves. The last test draws a stroke with the mouse, drags it in another operation mode and
 * follows the undo records.
 */
#include "CommonUITool.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "NestedViewFixture.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "SceneData.h"
#include "ShapeRecords.h"

#include "TestRegistry.h"

#include <QPainter>
#include <QtTest>
#include <memory>

namespace {
// The constructor already moves to the start point, so the path has two elements and stays open.
QPainterPath line(QPointF const &from, QPointF const &to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}
} // namespace

class StrokeItemsTest : public QObject
{
    Q_OBJECT

private slots:
    // The drag test switches to mode 2, which must not remain for later tests.
    void cleanup() { CommonUITool::CurOperationModel = 1; }

    void listOperationsIgnoreWhatIsNotThere()
    {
        MyScene scene;
        PenGroupItem stroke(PenStyle{4, Qt::red}, 101);
        stroke.setScene(&scene);
        // A null scene is ignored: the pieces added next still land in the first scene.
        stroke.setScene(nullptr);
        PenItem *first = stroke.addPathToScene(4, line({0, 0}, {10, 0}));
        PenItem *second = stroke.addPathToScene(4, line({10, 0}, {20, 0}));
        QCOMPARE(first->scene(), &scene);
        QCOMPARE(first->group(), &stroke);
        // Never added to the stroke, so removing it must do nothing and looking it up must give
        // -1.
        PenItem stranger(PenStyle{4, Qt::red}, 1);
        stroke.removeFromGroup(&stranger);
        QCOMPARE(stroke.getPenPathItemIndex(&stranger), -1);
        stroke.removeAtFromGroup(-1);
        // With two pieces the valid indexes are 0 and 1; -1 and 2 are the nearest ones outside.
        stroke.removeAtFromGroup(2);
        QCOMPARE(stroke.getPenPathItemList(), (QList<PenItem *>{first, second}));
        // Only the list forgets the piece; its pointer to the group stays, as the next line shows.
        stroke.removeFromGroup(first);
        QCOMPARE(first->group(), &stroke);
        QCOMPARE(stroke.getPenPathItemList(), QList<PenItem *>{second});
        // Out of range goes to the nearer end.
        stroke.insertPenPathItem(first, 7);
        // Position 7 made the list {second, first}; -1 now puts the stranger in front of both.
        stroke.insertPenPathItem(&stranger, -1);
        QCOMPARE(stroke.getPenPathItemList(), (QList<PenItem *>{&stranger, second, first}));
        // The stranger is a local declared after the stroke and so destroyed before it. It has to
        // leave the list first.
        stroke.removeAtFromGroup(0);
    }

    void piecesCarryTheStrokeStyle()
    {
        PenItem piece(PenStyle{6, Qt::blue}, 130);
        QCOMPARE(piece.type(), 0x10004);
        QCOMPARE(int(piece.propertyFlags()), 0xB1);
        QCOMPARE(piece.zValue(), 130.0);
        QCOMPARE(piece.pen().capStyle(), Qt::RoundCap);
        QCOMPARE(piece.borderStyle().width, 6);
        // The part of the pen outside the path, half the width: 6 / 2 = 3.
        QCOMPARE(piece.getShapeOuterWidth(), 3.0);
        QVERIFY(piece.getPolygon().isEmpty());
        PenGroupItem stroke(PenStyle{6, Qt::blue}, 120);
        QCOMPARE(stroke.type(), 0x10001);
        QCOMPARE(int(stroke.propertyFlags()), 0);
        // Group and piece differ here: the pieces have round caps.
        QCOMPARE(stroke.pen().capStyle(), Qt::SquareCap);
    }

    // Corners where two lines meet must not appear twice, and no closing point may be added.
    void aPolylineGivesItsPointsOnce()
    {
        PenItem piece(PenStyle{6, Qt::blue}, 1);
        QPainterPath path;
        path.addPolygon(QPolygonF({{0, 0}, {10, 0}, {10, 10}}));
        piece.setPath(path);
        QCOMPARE(piece.getPolygon(), QPolygonF({{0, 0}, {10, 0}, {10, 10}}));
    }

    // A stroke of one point becomes one piece. It is painted as a filled disc, 20 across, but can
    // be hit only near its edge.
    void theDotIsADiscHitOnItsRing()
    {
        MyScene scene;
        scene.setBackgroundBrush(Qt::NoBrush);
        PenGroupItem stroke(PenStyle{20, Qt::red}, 101);
        stroke.setScene(&scene);
        stroke.setDataList({QPointF(50, 50)});
        PenItem *dot = stroke.getPenPathItemList().first();
        QVERIFY(!dot->shape().contains(QPointF(50, 50)));
        // Ten px from the centre, right on the ring; the centre itself is not hit.
        QVERIFY(dot->shape().contains(QPointF(60, 50)));
        QImage canvas(100, 100, QImage::Format_ARGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        // Source and target have the same size, so scene points and pixels agree. A pixel 8 px
        // from the centre is red, one 15 px away stays black.
        scene.render(&painter, QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100));
        painter.end();
        QCOMPARE(canvas.pixelColor(50, 50), QColor(Qt::red));
        QCOMPARE(canvas.pixelColor(50, 42), QColor(Qt::red));
        QCOMPARE(canvas.pixelColor(50, 35), QColor(Qt::black));
    }

    void aGroupPaintsNothing()
    {
        MyScene scene;
        // Set by hand, because render without rectangles takes the scene's own, and an empty group
        // would give it no extent.
        scene.setSceneRect(0, 0, 100, 100);
        auto *stroke = new PenGroupItem(PenStyle{20, Qt::red}, 101);
        scene.addItem(stroke);
        QVERIFY(stroke->boundingRect().isEmpty());
        QImage canvas(100, 100, QImage::Format_ARGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        scene.setBackgroundBrush(Qt::NoBrush);
        scene.render(&painter);
        painter.end();
        QImage blank(100, 100, QImage::Format_ARGB32);
        blank.fill(Qt::black);
        QCOMPARE(canvas, blank);
    }

    // Presses on one piece and expects the whole stroke to follow as one undo step.
    void draggingAPieceMovesItsStroke()
    {
        NestedViewFixture board;
        board.drag(QPoint(100, 200), QPoint(500, 200));
        PenGroupItem *stroke = board.strokesOnPage().first();
        auto const pieces = stroke->getPenPathItemList();
        // With several pieces it is certain that others than the pressed one have to move along.
        QVERIFY(pieces.size() > 2);
        QList<QRectF> before;
        for (PenItem *piece : pieces)
            before.append(piece->getPath().boundingRect());
        int const steps = board.page()->mUndoList.size();

        // Switched after drawing, so the next press grabs the stroke instead of starting another.
        board.view->ToggleOperation(2);
        board.press(QPoint(300, 200));
        for (int y = 205; y <= 260; y += 5)
            board.moveTo(QPoint(300, y));
        board.release(QPoint(300, 260));

        QCOMPARE(board.page()->mUndoList.size(), steps + 1);
        ShapeOperRecord const group = board.page()->mUndoList.last();
        QCOMPARE(group.size(), pieces.size());
        for (int i = 0; i < pieces.size(); ++i) {
            QCOMPARE(group.at(i).shapeID, pieces.at(i)->shapeID());
            QCOMPARE(group.at(i).type, RecordShapeMoved);
            // The cast relies on the type checked just above. The record holds the whole way, 260
            // - 200 = 60, not the last move of 5.
            QCOMPARE(static_cast<PosChangedRecord *>(group.at(i).record)->getMovePos(), QPointF(0, 60));
            QCOMPARE(pieces.at(i)->getPath().boundingRect(), before.at(i).translated(0, 60));
        }
        board.undo();
        for (int i = 0; i < pieces.size(); ++i)
            QCOMPARE(pieces.at(i)->getPath().boundingRect(), before.at(i));
    }
};

TAVLO_TEST_CLASS(StrokeItemsTest);

#include "tst_strokeitems.moc"
