// Undo and redo of item record groups on the page on show.
#include "SceneBuilders.h"
#include "SceneDoubles.h"
#include "SceneFixture.h"

#include "selection/GraphicsItemFactory.h"
#include "selection/MultiSelectedRectItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"
#include "undo/RecordManager.h"
#include "undo/RecordSliderAddOrDeteleData.h"
#include "undo/RecordToolkit.h"

#include "BoardTestHelpers.h"
#include "TestRegistry.h"

#include <QtTest>

#include <memory>

namespace {

// Records the test applies by hand and frees.
struct OwnedGroup
{
    // undoRecord and redoRecord leave the records with the caller, which lets one group be run
    // several times and freed once here. Null entries are fine, as deleting a null pointer does
    // nothing.
    ~OwnedGroup() { qDeleteAll(records); }
    QList<BaseRecord *> records;
};

// Compares paths point by point with a tolerance, because turning a path there and back leaves
// rounding errors that an exact comparison would reject. It looks at the number and position of
// the elements, not at their types.
bool samePath(QPainterPath const &a, QPainterPath const &b)
{
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        if (QLineF(a.elementAt(i), b.elementAt(i)).length() > 1e-6)
            return false;
    }
    return true;
}

// A board showing page-1 whose probes log their changes into one list.
struct ProbeBoard
{
    // A page has to be on show before add() is called, since the scene registers new items on its
    // current page.
    ProbeBoard() { board.scene.toggleScene(board.addPage("page-1")); }
    OrderProbe *add(QString const &name)
    {
        auto *probe = new OrderProbe(name, log);
        board.scene.addNewItem(probe, false, true);
        return probe;
    }
    SceneFixture board;
    QStringList log;
};

} // namespace

class SceneUndoTest : public QObject
{
    Q_OBJECT
private slots:
    void groupsRunBackwardsAndForwards();
    void pictureAddComesBackAsTheSameItem();
    void turnsBackAboutTheRightCentre();
    void scaleIsUndoneByTheInverse();
    void absentItemsAreSkippedAndNotReported();
    void pageRecordsAreLeftAlone();
    void strokesComeBackRegisteredNotShown();
    void piecesLeaveAndEnterTheirStroke();
    void erasedStampGetsItsPictureAndOutlineBack();
};

// The records are made by hand and nothing was moved beforehand, so the log shows exactly what the
// scene does with them.
void SceneUndoTest::groupsRunBackwardsAndForwards()
{
    ProbeBoard probes;
    SceneFixture &board = probes.board;
    QStringList &log = probes.log;
    OrderProbe *a = probes.add("A");
    OrderProbe *b = probes.add("B");
    OwnedGroup group;
    group.records << RecordToolkit::CreateMoveRecord("page-1", a->uid(), 10, 2)
                  << RecordToolkit::CreateMoveRecord("page-1", b->uid(), 3, 5);

    board.scene.undoRecord(group.records);
    // Undo takes the last record first and negates its offset: (3, 5) on B becomes -3 -5, then
    // (10, 2) on A becomes -10 -2.
    QCOMPARE(log, QStringList({"B move -3 -5", "A move -10 -2"}));
    log.clear();
    board.scene.redoRecord(group.records);
    QCOMPARE(log, QStringList({"A move 10 2", "B move 3 5"}));
    // The two moves of A add up to zero, so its rectangle is back where it began.
    QCOMPARE(a->dataRect(), QRectF(0, 0, 100, 100));
}

// Undoing and redoing an added picture must hand back the same object with its id and z value,
// because other records find their items by id.
void SceneUndoTest::pictureAddComesBackAsTheSameItem()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    // Puts something else on the page first, so the picture has to be looked up by its type below.
    addTaperingStroke(board.scene, 1);
    QPixmap picture(200, 100);
    picture.fill(Qt::blue);
    board.scene.addPixmap(picture);
    BaseGraphicsItem *added = nullptr;
    for (BaseGraphicsItem *item : qAsConst(board.scene.currentPage()->drawItems)) {
        if (item->itemType() == GIT_Image)
            added = item;
    }
    QVERIFY(added);
    const QString uid = added->uid();
    const double z = added->zValue();

    QVERIFY(board.undo());
    // The pointer stays valid after the undo: the picture leaves the scene and the page but isn't
    // deleted.
    QVERIFY(!added->scene());
    QVERIFY(!board.scene.queryItem(uid));
    QVERIFY(board.redo());
    QCOMPARE(board.scene.queryItem(uid), added);
    QCOMPARE(added->uid(), uid);
    QCOMPARE(added->zValue(), z);
    QCOMPARE(added->scene(), &board.scene);
}

// A pen piece turns about the centre stored in its record, whereas a rectangle turns about its own
// centre. Both are turned by hand first, so that the undo has something to take back.
void SceneUndoTest::turnsBackAboutTheRightCentre()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    PenPathGroupItem *stroke = addTaperingStroke(board.scene, 1);
    PenPathItem *piece = stroke->getPenPathItemList().first();
    const QPainterPath before = pathOf(piece);
    const QPointF centre(50, 50);
    piece->rotate(90, centre, true);
    BaseGraphicsItem *rect = GraphicsItemFactory::CreateGraphicsItem(GIT_Shape, "rectangle");
    rect->setDataBound(QRectF(300, 300, 100, 40));
    rect->drawFinish();
    board.scene.addNewItem(rect, false, true);
    rect->setCenterRotate(90, true);
    OwnedGroup group;
    // The second centre is deliberately far from the rectangle. If it were used, the data
    // rectangle or its place would not come back as expected.
    group.records << RecordToolkit::CreateRoatetRecord("page-1", piece->uid(), 90, centre)
                  << RecordToolkit::CreateRoatetRecord("page-1", rect->uid(), 90, QPointF(-500, -500));

    board.scene.undoRecord(group.records);
    QVERIFY(samePath(pathOf(piece), before));
    QCOMPARE(rect->committedRotation(), 0.0);
    QCOMPARE(rect->dataRect(), QRectF(300, 300, 100, 40));

    board.scene.redoRecord(group.records);
    // Qt applies the last call first: the point is shifted to the origin, turned, then shifted
    // back. For example (60, 50) becomes (10, 0), then (0, 10), then (50, 60).
    QVERIFY(samePath(pathOf(piece), QTransform().translate(50, 50).rotate(90).translate(-50, -50).map(before)));
    QCOMPARE(rect->committedRotation(), 90.0);
}

// Undo applies the reciprocal factors about the same centre: 1 / 2 = 0.5 across and 1 / 0.5 = 2
// down. Both factors are exact in binary, so the logged text can be compared literally.
void SceneUndoTest::scaleIsUndoneByTheInverse()
{
    ProbeBoard probes;
    SceneFixture &board = probes.board;
    QStringList &log = probes.log;
    OrderProbe *a = probes.add("A");
    OwnedGroup group;
    group.records << RecordToolkit::CreateScaleRecord("page-1", a->uid(), 2, 0.5, QPointF(10, 20));
    board.scene.undoRecord(group.records);
    board.scene.redoRecord(group.records);
    QCOMPARE(log, QStringList({"A scale 0.5 2 about 10 20", "A scale 2 0.5 about 10 20"}));
}

// Records are matched through the page's table, not through what the scene shows. An item missing
// from the table is neither changed nor reported to the selection frame.
void SceneUndoTest::absentItemsAreSkippedAndNotReported()
{
    ProbeBoard probes;
    SceneFixture &board = probes.board;
    QStringList &log = probes.log;
    OrderProbe *kept = probes.add("kept");
    // Selected, then dropped from the page's table while still shown.
    board.scene.onSelectItemChanged({kept});
    MultiSelectedRectItem *frame = board.scene.selectRectItem();
    board.scene.currentPage()->removeDrawItem(kept->uid());
    // Moves the item without the frame being refitted, so that any later refit would show up as a
    // changed rectangle. The move is logged, hence the clear that follows.
    kept->move(200, 0, true);
    log.clear();
    OwnedGroup group;
    group.records << RecordToolkit::CreateMoveRecord("page-1", kept->uid(), 5, 5)
                  << RecordToolkit::CreateMoveRecord("page-1", "no-such-id", 5, 5);
    const QRectF frameBefore = frame->frameRect();

    board.scene.undoRecord(group.records);
    board.scene.redoRecord(group.records);

    QVERIFY(log.isEmpty());
    // The frame must be the same object too, which shows that the selection wasn't made anew.
    QCOMPARE(board.scene.selectRectItem(), frame);
    QCOMPARE(frame->frameRect(), frameBefore); // not reported: the frame did not refit

    // Back on the page, the same group is applied and reported.
    board.scene.currentPage()->addDrawItem(kept->uid(), kept);
    // The record with the unknown id is still skipped and doesn't keep the other one from being
    // applied.
    board.scene.redoRecord(group.records);
    QCOMPARE(log, QStringList({"kept move 5 5"}));
    // The refit now takes in the earlier shift of 200 as well as the move by 5, so the rectangle
    // has to differ.
    QVERIFY(frame->frameRect() != frameBefore);
}

// A group may hold page records and null entries beside item records. Undo meets the null first
// and redo the page record first, and in both directions the move must still go through.
void SceneUndoTest::pageRecordsAreLeftAlone()
{
    ProbeBoard probes;
    SceneFixture &board = probes.board;
    QStringList &log = probes.log;
    OrderProbe *a = probes.add("A");
    OwnedGroup group;
    group.records << RecordToolkit::CreateAddSliderRecord("page-1", board.page("page-1"), 0, 0)
                  << RecordToolkit::CreateMoveRecord("page-1", a->uid(), 1, 1) << nullptr;
    board.scene.undoRecord(group.records);
    board.scene.redoRecord(group.records);
    QCOMPARE(log, QStringList({"A move -1 -1", "A move 1 1"}));
    // The page still holds just the probe, so the page record changed nothing here.
    QCOMPARE(board.page("page-1")->drawItems.size(), 1);
}

// A stroke is registered on the page without being in the scene, and redo has to keep that
// difference: the stroke returns to the table, its stamps return to the scene.
void SceneUndoTest::strokesComeBackRegisteredNotShown()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    PenPathGroupItem *tapering = addTaperingStroke(board.scene, 2);
    PenTuAnPathGroupItem *pattern =
        addPatternStroke(board.scene, {QPointF(10, 300), QPointF(100, 300), QPointF(200, 300)});
    // Taken while the stroke is intact, so that the same stamp objects can be checked after the
    // redo.
    const QList<PenTuAnPathItem *> stamps = pattern->getPenTuAnPathItemList();

    QVERIFY(board.undo());
    QVERIFY(board.undo());
    QVERIFY(board.scene.currentPage()->drawItems.isEmpty());
    QVERIFY(board.redo());
    QVERIFY(board.redo());
    // The casts give both strokes one common type, which the braced list needs for the loop.
    for (BaseGraphicsItem *strokeItem :
         {static_cast<BaseGraphicsItem *>(tapering), static_cast<BaseGraphicsItem *>(pattern)}) {
        QCOMPARE(board.scene.queryItem(strokeItem->uid()), strokeItem);
        QVERIFY(!strokeItem->scene());
    }
    for (PenTuAnPathItem *each : stamps)
        QCOMPARE(each->scene(), &board.scene);

    // A stroke whose removal is undone comes back page-only as well.
    board.scene.removeNewItem(pattern, true);
    QVERIFY(board.undo());
    QCOMPARE(board.scene.queryItem(pattern->uid()), pattern);
    QVERIFY(!pattern->scene());
}

// Checks that positions inside a stroke are restored when a piece left and another took its place.
// The changes are made by hand, in the same order as the records describe them.
void SceneUndoTest::piecesLeaveAndEnterTheirStroke()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    PenPathGroupItem *stroke = addTaperingStroke(board.scene, 3);
    const QList<PenPathItem *> pieces = stroke->getPenPathItemList();

    // The middle piece left its stroke (43), a new piece entered it at 1 (44).
    stroke->removeAtFromGroup(1);
    auto *newcomer = new PenPathItem;
    board.scene.addNewItem(newcomer, false, true);
    stroke->insertPenPathItem(newcomer, 1);
    OwnedGroup group;
    group.records << RecordToolkit::CreateRemoveFromGroupRecord("page-1", pieces[1]->uid(), stroke->uid(), 1)
                  << RecordToolkit::CreateAddToGroupRecord("page-1", newcomer->uid(), stroke->uid(), 1)
                  << RecordToolkit::CreateAddToGroupRecord("page-1", newcomer->uid(), "no-such-stroke", 0);

    // Backwards, the record for the unknown stroke is skipped, the newcomer leaves (p0, p2), and
    // p1 goes back in at 1. In the other order the stored index would no longer fit the list.
    board.scene.undoRecord(group.records);
    QCOMPARE(stroke->getPenPathItemList(), pieces);
    board.scene.redoRecord(group.records);
    QCOMPARE(stroke->getPenPathItemList(), QList<PenPathItem *>({pieces[0], newcomer, pieces[2]}));
}

// The record carries both states of a stamp, new before old for picture and outline alike. The
// stamp starts in the erased state, so undo must give the whole one.
void SceneUndoTest::erasedStampGetsItsPictureAndOutlineBack()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    auto *stamp = new PenTuAnPathItem;
    QPixmap whole(20, 20);
    whole.fill(Qt::red);
    QPixmap cut(20, 20);
    cut.fill(Qt::transparent);
    QPainterPath wholeOutline;
    wholeOutline.addRect(0, 0, 20, 20);
    QPainterPath cutOutline;
    // Half the width of the whole outline, so the two shapes can't be confused in the checks.
    cutOutline.addRect(0, 0, 10, 20);
    stamp->setPixmap(cut);
    stamp->setShapePath(cutOutline);
    board.scene.addNewItem(stamp, false, true);
    // The second record names an item of another kind. It must be passed over without disturbing
    // the real stamp.
    auto *notAStamp = new ProbeItem;
    board.scene.addNewItem(notAStamp, false, true);
    OwnedGroup group;
    group.records << RecordToolkit::CreatePenTuAnChangedRecord("page-1", stamp->uid(), cut, whole, cutOutline,
                                                               wholeOutline)
                  << RecordToolkit::CreatePenTuAnChangedRecord("page-1", notAStamp->uid(), cut, whole, cutOutline,
                                                               wholeOutline);

    board.scene.undoRecord(group.records);
    // Pixmaps are compared as images because QPixmap offers no comparison of contents.
    QCOMPARE(stamp->pixmap().toImage(), whole.toImage());
    QCOMPARE(stamp->shape(), wholeOutline);
    // The stored original outline has to follow along with the current shape, not just the latter.
    QCOMPARE(stamp->getOriShapePath(), wholeOutline);
    board.scene.redoRecord(group.records);
    QCOMPARE(stamp->pixmap().toImage(), cut.toImage());
    QCOMPARE(stamp->shape(), cutOutline);
}

TAVLO_TEST_CLASS(SceneUndoTest);
#include "tst_undo.moc"
