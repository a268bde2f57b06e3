/*
 * Checks the base behaviour of shape items: how moves, turns, scales and style changes are
 * previewed, committed and recorded. An item holds a committed path, oriPath(), and a shown path,
 * path(); edits change only the shown one until a ...Changed() call commits it and returns a
 * record. Undo() and Redo() then apply that record to the item. Most tests work on a lone item,
 * while the drag and hover tests send real window events to a NestedBoardFixture and depend on the
 * global operation mode.
 */
#include "CommonUITool.h"
#include "MyScene.h"
#include "NestedBoardFixture.h"
#include "RecordManager.h"
#include "SceneData.h"
#include "ShapeRecords.h"
#include "TestShapeItem.h"
#include "UserOperationType.h"

#include "TestRegistry.h"

#include <QtTest>
#include <memory>

namespace {
QPainterPath rectPath(QRectF const &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

// Sample points of a path, for comparing geometry.
QPolygonF outline(QPainterPath const &path)
{
    return path.toFillPolygon();
}

// Compares point by point within 1e-6, which absorbs rounding from rotations. The order of points
// counts: the same shape started at another corner is unequal.
bool sameOutline(QPainterPath const &a, QPainterPath const &b)
{
    QPolygonF const pa = outline(a);
    QPolygonF const pb = outline(b);
    if (pa.size() != pb.size())
        return false;
    for (int i = 0; i < pa.size(); ++i)
        if (QLineF(pa.at(i), pb.at(i)).length() > 1e-6)
            return false;
    return true;
}

// Mouse events are sent to the top-level window, so a scene position goes through viewport pixels
// to window coordinates.
QPoint inWindow(QGraphicsView const &view, QPointF const &scenePos)
{
    return view.viewport()->mapTo(view.window(), view.mapFromScene(scenePos));
}
} // namespace

class ItemBaseTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and data row, so a mode set by a drag or hover test does not reach the
    // next one.
    void cleanup() { CommonUITool::CurOperationModel = UserOperationPen; }

    void moveIsMeasuredFromTheCommittedPath()
    {
        TestShapeItem item(QRectF(0, 0, 40, 40));
        QPainterPath const before = item.oriPath();
        // The offset replaces the previous one instead of adding to it: two calls with 10 leave
        // the item 10 away, not 20.
        item.move(10, 0);
        item.move(10, 0);
        QVERIFY(sameOutline(item.path(), before.translated(10, 0)));
        QVERIFY(sameOutline(item.oriPath(), before));

        // Commits the shown path and resets the pending offset to 0, so a later move starts from
        // the new place. The caller takes the record, which is why it is held in a unique_ptr.
        std::unique_ptr<BaseRecord> record(item.MovePosChanged());
        QCOMPARE(record->type, RecordShapeMoved);
        QCOMPARE(static_cast<PosChangedRecord *>(record.get())->getMovePos(), QPointF(10, 0));
        QVERIFY(sameOutline(item.oriPath(), before.translated(10, 0)));
        QVERIFY(sameOutline(item.path(), item.oriPath()));
        QCOMPARE(item.moveX(), 0);

        // Undo changes both paths. If only the shown one went back, the next move would start from
        // the wrong place.
        item.Undo(record.get());
        QVERIFY(sameOutline(item.oriPath(), before));
        QVERIFY(sameOutline(item.path(), before));
        item.Redo(record.get());
        QVERIFY(sameOutline(item.path(), before.translated(10, 0)));
    }

    void rotationAddsUpAndRecordsThePathBeforeTheFirstTurn()
    {
        TestShapeItem item(QRectF(0, 0, 40, 20));
        QPainterPath const before = item.oriPath();
        QPointF const centre(20, 10);
        item.rotate(10, centre);
        // Unlike move(), turns accumulate: 10 and 10 degrees make 20.
        item.rotate(10, centre);
        QTransform turn;
        // QTransform applies the last call first: the centre goes to the origin, the path turns by
        // 20 degrees, then it is moved back.
        turn.translate(20, 10).rotate(20).translate(-20, -10);
        QVERIFY(sameOutline(item.path(), turn.map(before)));

        std::unique_ptr<BaseRecord> record(item.RotateChanged());
        auto *changed = static_cast<PathChangedRecord *>(record.get());
        QCOMPARE(record->type, RecordPathChanged);
        // The old path is the one before both turns, so a single undo takes back the whole
        // rotation and not just its last step.
        QVERIFY(sameOutline(changed->getOldPath(), before));
        QVERIFY(sameOutline(changed->getNewPath(), turn.map(before)));
        QVERIFY(sameOutline(item.oriPath(), turn.map(before)));

        item.Undo(record.get());
        QVERIFY(sameOutline(item.path(), before));
    }

    void scaleAndFlipKeepTheirCentre_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPointF>("expected");
        // The item's corner (10, 5), centre (50, 20).
        QTest::newRow("flip left-right") << 0 << QPointF(90, 5);
        // Mirroring about centre (50, 20) gives y = 2 * 20 - 5 = 35, and x = 2 * 50 - 10 = 90 in
        // the row above.
        QTest::newRow("flip top-bottom") << 1 << QPointF(10, 35);
        // Distances from the centre are multiplied: 50 + (10 - 50) * 2 = -30 and 20 + (5 - 20) * 3
        // = -25.
        QTest::newRow("scale 2 x 3") << 2 << QPointF(-30, -25);
    }

    void scaleAndFlipKeepTheirCentre()
    {
        QFETCH(int, kind);
        QFETCH(QPointF, expected);
        TestShapeItem item(QRectF(10, 5, 10, 10));
        QPointF const centre(50, 20);
        // Running twice tells the two bases apart: a flip applied to the shown path would cancel
        // itself, and a scale would grow to 4 x 9.
        for (int twice = 0; twice < 2; ++twice) {
            // Derived from the committed path: repeating gives the same result.
            if (kind == 0)
                item.flipItemHorizontal(centre);
            else if (kind == 1)
                item.flipItemVertical(centre);
            else
                item.scale(2, 3, centre);
        }
        // contains() looks for an exact vertex of the polygon, not for a point inside its area.
        QVERIFY(outline(item.path()).contains(expected));
        QVERIFY(sameOutline(item.oriPath(), rectPath(QRectF(10, 5, 10, 10))));
        // Flips are committed through ScaleChanged() too, and the record holds the path from
        // before them.
        std::unique_ptr<BaseRecord> record(item.ScaleChanged());
        QVERIFY(sameOutline(item.oriPath(), item.path()));
        QVERIFY(
            sameOutline(static_cast<PathChangedRecord *>(record.get())->getOldPath(), rectPath(QRectF(10, 5, 10, 10))));
    }

    void borderRecordKeepsNewThenOld()
    {
        TestShapeItem item;
        item.setPen(QPen(Qt::white, 3, Qt::DashLine));
        // Applies the new border at once and returns the record. The old values come from the pen
        // set above, so setPen() has to keep the border style in step.
        std::unique_ptr<BaseRecord> record(item.BorderChanged(6, Qt::green, Qt::DotLine));
        auto *border = static_cast<BorderChangedRecord *>(record.get());
        QCOMPARE(border->getNewBorder().width, 6);
        QCOMPARE(border->getNewBorder().color, QColor(Qt::green));
        QCOMPARE(border->getNewBorder().style, Qt::DotLine);
        QCOMPARE(border->getOldBorder().width, 3);
        QCOMPARE(border->getOldBorder().color, QColor(Qt::white));
        QCOMPARE(item.pen().width(), 6);
        QCOMPARE(item.pen().color(), QColor(Qt::green));
        // A wider pen paints further outside the path, and an item may paint only within its
        // bounding rectangle.
        QVERIFY(item.boundingRect().width() >= 46);

        // Border style and pen both have to go back, since they are read separately.
        item.Undo(record.get());
        QCOMPARE(item.borderStyle().width, 3);
        QCOMPARE(item.pen().style(), Qt::DashLine);
        QCOMPARE(item.pen().color(), QColor(Qt::white));
        item.Redo(record.get());
        QCOMPARE(item.borderStyle().color, QColor(Qt::green));
    }

    void zValueRecordRestoresTheOldZ()
    {
        TestShapeItem item;
        item.setZValue(104);
        // Sets the z value to 99 immediately. The record keeps 104 next to it for the way back.
        std::unique_ptr<BaseRecord> record(item.ZValueChanged(99));
        auto *z = static_cast<ZIndexChanegedRecord *>(record.get());
        QCOMPARE(z->getOldZIndex(), 104.0);
        QCOMPARE(z->getNewZIndex(), 99.0);
        QCOMPARE(item.zValue(), 99.0);
        item.Undo(record.get());
        QCOMPARE(item.zValue(), 104.0);
        item.Redo(record.get());
        QCOMPARE(item.zValue(), 99.0);
    }

    void pageRecordsLeaveTheItemAlone_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("added") << 1;
        QTest::newRow("deleted") << 9;
        QTest::newRow("reserved") << 10;
    }

    // Adding and deleting concern the page, not the item's look, so these record types must cause
    // neither a refresh nor a rebuild. A null record is ignored in the same way.
    void pageRecordsLeaveTheItemAlone()
    {
        QFETCH(int, type);
        TestShapeItem item;
        // The record lives on the stack, so Undo() and Redo() must not delete what they are given.
        AddOrDelateRecord record(static_cast<ShapeOperRecordType>(type));
        item.Undo(&record);
        item.Redo(&record);
        item.Undo(nullptr);
        QCOMPARE(item.refreshCount, 0);
        QCOMPARE(item.rebuildCount, 0);
        // Other codes refresh even when they change nothing.
        PenItemAddOrDeleteData piece(RecordPenItemRemoved);
        item.Undo(&piece);
        // Also shows that the counter works, without which the zeros above would prove little.
        QCOMPARE(item.refreshCount, 1);
    }

    void cloneCopiesTheDrawableStateOnly()
    {
        TestShapeItem source(QRectF(5, 5, 30, 30));
        source.setShapeID(120);
        source.setZValue(130);
        source.setPen(QPen(Qt::cyan, 7, Qt::DashDotLine));
        source.setPropertyFlags(ShapePropertyBorder | ShapePropertyDelete);
        source.setFill(FillStyle{Qt::blue, false});
        source.setBrush(QBrush(Qt::magenta));
        source.scale(2, 2, QPointF(1, 1));
        // Called for its effect of committing the scale; the returned record is freed at once. The
        // rectangle (5, 5, 30, 30) is now (9, 9, 60, 60).
        std::unique_ptr<BaseRecord>(source.ScaleChanged());
        // Stays uncommitted on purpose: the committed and shown paths now differ, so the clone has
        // to copy both.
        source.move(3, 4);

        TestShapeItem target(QRectF(0, 0, 1, 1));
        source.Clone(&target);
        // A null target is accepted and leaves the source as it is.
        source.Clone(nullptr);
        QCOMPARE(target.shapeType(), source.shapeType());
        QCOMPARE(target.propertyFlags(), source.propertyFlags());
        QCOMPARE(target.borderStyle().width, 7);
        QCOMPARE(target.borderStyle().style, Qt::DashDotLine);
        QCOMPARE(target.fillStyle().color, QColor(Qt::blue));
        QVERIFY(!target.fillStyle().noFill);
        QVERIFY(sameOutline(target.oriPath(), source.oriPath()));
        QVERIFY(sameOutline(target.path(), source.path()));
        QCOMPARE(target.pen(), source.pen());
        QCOMPARE(target.brush(), source.brush());
        QCOMPARE(target.moveX(), 3);
        QCOMPARE(target.moveY(), 4);
        // Id 120 and z value 130 stay behind, as they belong to the source's place on its page.
        // The scale factors and centre are at their defaults too.
        QCOMPARE(target.shapeID(), 0);
        QCOMPARE(target.zValue(), 0.0);
        QCOMPARE(target.scaleX(), 1.0);
        QCOMPARE(target.scaleCenter(), QPointF());

        // Commits the copied offset of (3, 4), after which the clone's committed path equals the
        // path the source shows.
        target.AfterCloneMove();
        QVERIFY(sameOutline(target.oriPath(), source.path()));
    }

    void dragsOnlyInSelectionMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("undoGroups");
        QTest::addColumn<QPointF>("recorded");
        QTest::newRow("selection, long drag") << int(UserOperationSelect) << 30 << 1 << QPointF(30, 0);
        // A drag this short still makes an undo group, but with a move of (0, 0), so the item ends
        // where it began.
        QTest::newRow("selection, under 5 px") << int(UserOperationSelect) << 4 << 1 << QPointF(0, 0);
        QTest::newRow("pen mode") << int(UserOperationPen) << 30 << 0 << QPointF();
        QTest::newRow("eraser mode") << int(UserOperationEraser) << 30 << 0 << QPointF();
    }

    void dragsOnlyInSelectionMode()
    {
        QFETCH(int, mode);
        QFETCH(int, distance);
        QFETCH(int, undoGroups);
        QFETCH(QPointF, recorded);
        CommonUITool::CurOperationModel = mode;
        NestedBoardFixture board;
        TestShapeItem *item = board.addItems(1).first();
        // Adding the item has already made a group, so the drag is judged by the difference.
        int const groupsBefore = board.page()->mUndoList.size();
        QPainterPath const before = item->oriPath();
        QSignalSpy thumbnails(board.scene, &MyScene::sceneLocalChanged);

        // Events sent to the native window take the usual way through the view and the scene to
        // the item, including the choice of who receives them.
        QWindow *window = board.window->windowHandle();
        // The centre of the first item, which spans 20 to 60 both ways.
        QPointF const start(40, 40);
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow(*board.view, start));
        // Moves one pixel at a time and ends at the release point, so the release itself adds no
        // distance.
        for (int step = 1; step <= distance; ++step)
            QTest::mouseMove(window, inWindow(*board.view, start + QPointF(step, 0)));
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(*board.view, start + QPointF(distance, 0)));

        QCOMPARE(board.page()->mUndoList.size() - groupsBefore, undoGroups);
        // Outside selection mode there is no new group to read, so the test ends after checking
        // that the item stayed put.
        if (!undoGroups) {
            QVERIFY(sameOutline(item->path(), before));
            return;
        }
        ShapeOperRecord const group = board.page()->mUndoList.last();
        QCOMPARE(group.size(), 1);
        QCOMPARE(group.first().shapeID, item->shapeID());
        QCOMPARE(static_cast<PosChangedRecord *>(group.first().record)->getMovePos(), recorded);
        QVERIFY(sameOutline(item->oriPath(), before.translated(recorded)));
        // The end of a drag refreshes the thumbnail at once.
        QCOMPARE(thumbnails.count(), 1);

        // Undoing restores the start for both row kinds, including the short drag whose record
        // moves nothing.
        board.undo();
        QVERIFY(sameOutline(item->path(), before));
    }

    void hoverShowsTheItemCursorInSelectionMode()
    {
        CommonUITool::CurOperationModel = UserOperationSelect;
        NestedBoardFixture board;
        TestShapeItem *item = board.addItems(1).first();
        QWindow *window = board.window->windowHandle();
        // Starts on empty canvas, so that the second move enters the item from outside.
        QTest::mouseMove(window, inWindow(*board.view, QPointF(5, 5)));
        QTest::mouseMove(window, inWindow(*board.view, QPointF(40, 40)));
        QVERIFY(item->hasCursor());
        QCOMPARE(item->cursor().pixmap().size(), QSize(24, 24));
        QCOMPARE(item->cursor().pixmap().devicePixelRatio(), 1.0);

        CommonUITool::CurOperationModel = UserOperationPen;
        // The first of the two new items lies on top of the earlier one. The last, from x = 80 to
        // 120, stands clear of both.
        TestShapeItem *other = board.addItems(2).last();
        QTest::mouseMove(window, inWindow(*board.view, other->boundingRect().center()));
        QVERIFY(!other->hasCursor());
    }
};

TAVLO_TEST_CLASS(ItemBaseTest);

#include "tst_itembase.moc"
