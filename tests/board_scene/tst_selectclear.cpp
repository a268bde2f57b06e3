// The selection frame the scene keeps, and clearing a page's pen drawing.
#include "SceneBuilders.h"
#include "SceneDoubles.h"
#include "SceneFixture.h"

#include "selection/MultiSelectedRectItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"
#include "undo/RecordShapeAddOrDelateData.h"

#include "TestRegistry.h"

#include <QPointer>
#include <QtTest>

namespace {

} // namespace

class SceneSelectClearTest : public QObject
{
    Q_OBJECT
private slots:
    void selectionFramesTheBoardItems();
    void emptySelectionDropsTheFrame();
    void singleSelectOfAnOwnItemKeepsTheFrame();
    void clearPenDrawRemovesPiecesAndStampsInOneStep();
    void clearingAnEmptyPageIsOneEmptyStep();
};

void SceneSelectClearTest::selectionFramesTheBoardItems()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    BaseGraphicsItem *a = addProbe(board.scene, QRectF(0, 0, 50, 50));
    BaseGraphicsItem *b = addProbe(board.scene, QRectF(100, 0, 50, 50));
    // The null entry has to be skipped: the frame must list a and b alone, in the order given.
    board.scene.onSelectItemChanged({a, nullptr, b});
    MultiSelectedRectItem *frame = board.scene.selectRectItem();
    QVERIFY(frame);
    QCOMPARE(frame->selectedItems(), QList<BaseGraphicsItem *>({a, b}));
    // The frame took a counter value and lies above every item.
    QCOMPARE(board.scene.getNewZValue(), qint64(13));
    QVERIFY(frame->zValue() > b->zValue());
    QCOMPARE(frame->scene(), &board.scene);
    QCOMPARE(board.scene.selectionFrame(), static_cast<SelectionFrameInterface *>(frame));

    // Only frame items: a frame without items.
    QPointer<MultiSelectedRectItem> old = frame;
    // An item that looks like a frame is left out of the selection, but the list was not empty:
    // the old frame is replaced by one without items. A truly empty list removes the frame
    // instead, as the next test shows.
    FrameTypedItem frameLike;
    board.scene.onSelectItemChanged({&frameLike});
    QVERIFY(!old);
    QVERIFY(board.scene.selectRectItem());
    QVERIFY(board.scene.selectRectItem()->selectedItems().isEmpty());
}

void SceneSelectClearTest::emptySelectionDropsTheFrame()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    BaseGraphicsItem *a = addProbe(board.scene, QRectF(0, 0, 50, 50));
    board.scene.onSelectItemChanged({a});
    QPointer<MultiSelectedRectItem> frame = board.scene.selectRectItem();
    board.scene.onSelectItemChanged({});
    QVERIFY(!frame);
    QVERIFY(!board.scene.selectRectItem());
    // Only the probe is left, so the frame has gone from the scene as well as from the scene's
    // pointer.
    QCOMPARE(board.scene.items().size(), 1);
}

void SceneSelectClearTest::singleSelectOfAnOwnItemKeepsTheFrame()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    BaseGraphicsItem *a = addProbe(board.scene, QRectF(0, 0, 50, 50));
    BaseGraphicsItem *b = addProbe(board.scene, QRectF(100, 0, 50, 50));
    board.scene.onSelectItemChanged({a, b});
    QPointer<MultiSelectedRectItem> frame = board.scene.selectRectItem();

    // The frame itself emits this signal. Replacing it here would delete the sender while its own
    // signal is still being delivered.
    emit frame->onSingleSelect(b->uid());
    QCOMPARE(board.scene.selectRectItem(), frame.data());

    // With only a framed, picking b cannot reuse the frame, so a new one holding just b takes its
    // place.
    board.scene.onSelectItemChanged({a});
    frame = board.scene.selectRectItem();
    board.scene.onSingleSelectItemChanged(b->uid());
    QVERIFY(!frame);
    QCOMPARE(board.scene.selectRectItem()->selectedItems(), QList<BaseGraphicsItem *>({b}));

    // An id that matches no item acts like an empty selection and drops the frame.
    board.scene.onSingleSelectItemChanged("no-such-id");
    QVERIFY(!board.scene.selectRectItem());
}

void SceneSelectClearTest::clearPenDrawRemovesPiecesAndStampsInOneStep()
{
    SceneFixture board;
    board.scene.toggleScene(board.addPage("page-1"));
    PenPathGroupItem *tapering = addTaperingStroke(board.scene, 3);
    PenTuAnPathGroupItem *pattern =
        addPatternStroke(board.scene, {QPointF(100, 100), QPointF(200, 100), QPointF(300, 100)});
    BaseGraphicsItem *shape = addProbe(board.scene, QRectF(0, 0, 50, 50));
    const QList<PenPathItem *> pieces = tapering->getPenPathItemList();
    const QList<PenTuAnPathItem *> stamps = pattern->getPenTuAnPathItemList();
    QCOMPARE(pieces.size(), 3);
    // The number of stamps depends on how the pattern is spaced along the path, so only a lower
    // limit is checked.
    QVERIFY(stamps.size() >= 2);
    const int before = board.undoCount();

    board.scene.clearPenDraw();

    QCOMPARE(board.undoCount(), before + 1);
    const QList<BaseRecord *> group = board.newestGroup();
    // One record for each piece and each stamp, all in a single group, so one undo brings the
    // whole drawing back.
    QCOMPARE(group.size(), pieces.size() + stamps.size());
    for (BaseRecord *record : group) {
        QCOMPARE(record->type, 21);
        QVERIFY(qobject_cast<RecordShapeAddOrDelateData *>(record)->item);
    }
    // Only the probe shape remains: clearing takes away pen drawing and leaves other items alone.
    QCOMPARE(board.scene.items().size(), 1);
    QCOMPARE(shape->scene(), &board.scene);
    // The two stroke groups stay listed although their pieces are gone, so the pieces still have
    // their groups when the undo returns them.
    QCOMPARE(board.scene.queryItem(tapering->uid()), tapering);
    QCOMPARE(board.scene.queryItem(pattern->uid()), pattern);

    QVERIFY(board.undo());
    for (PenPathItem *piece : pieces)
        QCOMPARE(piece->scene(), &board.scene);
    for (PenTuAnPathItem *stamp : stamps)
        QCOMPARE(board.scene.queryItem(stamp->uid()), stamp);
    // The pattern group is found by uid but is not itself in the graphics scene, and undo must not
    // put it there.
    QVERIFY(!pattern->scene());
}

// Without a page the call does nothing. With a page that has no pen drawing it still adds one undo
// step, whose group has no records, and the probe stays in place.
void SceneSelectClearTest::clearingAnEmptyPageIsOneEmptyStep()
{
    SceneFixture board;
    board.scene.clearPenDraw(); // no page yet
    QCOMPARE(board.undoCount(), 0);
    board.scene.toggleScene(board.addPage("page-1"));
    addProbe(board.scene, QRectF(0, 0, 5, 5));
    board.scene.clearPenDraw();
    QCOMPARE(board.undoCount(), 1);
    QVERIFY(board.newestGroup().isEmpty());
    QCOMPARE(board.scene.items().size(), 1);
}

TAVLO_TEST_CLASS(SceneSelectClearTest);
#include "tst_selectclear.moc"
