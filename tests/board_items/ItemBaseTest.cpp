// The item base: two-phase transforms, element styling, dragging with undo
// records, and cloning.
#include "ItemBaseTest.h"

#include "BoardTestHelpers.h"
#include "ProbeItem.h"
#include "TestBoardScene.h"
#include "canvas/ImageItem.h"
#include "canvas/SelectionFrameInterface.h"
#include "input/UIManager.h"
#include "input/UserOperationType.h"
#include "strokes/BiFengPathItem.h"
#include "strokes/CustomPathItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"
#include "strokes/TuAnPathItem.h"
#include "strokes/WenLiPathItem.h"
#include "undo/RecordManager.h"
#include "undo/RecordShapeMoveData.h"

#include "TestRegistry.h"

#include <QtTest>

#include <functional>
#include <memory>

using Bralen::Kesh_Desktop::PPTData::PPTElement;

// Qt Test calls this before each test function and data row. The UIManager is shared by all tests,
// so without the reset the pen mode set in dragIsBlocked would leak into the next test and stop
// its drags.
void ItemBaseTest::init()
{
    UIManager::GetInstance()->currentOperation = UOT_Select;
    UIManager::GetInstance()->currentPageId = QStringLiteral("page-1");
}

using ItemMaker = std::function<BaseGraphicsItem *()>;
// Lets QTest::addColumn and QFETCH carry the factory in a QVariant; it has to stand at namespace
// scope, ahead of their first use.
Q_DECLARE_METATYPE(ItemMaker)

// Selection, undo and dragging tell the classes apart by these codes.
void ItemBaseTest::itemKinds_data()
{
    // A factory rather than an item, so a row builds its item only when it runs.
    QTest::addColumn<ItemMaker>("make");
    // Counted from QGraphicsItem::UserType, so the picture's 2 means UserType + 2.
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("source");
    // The whole mask is compared, so a single property flag added to or dropped from a class fails
    // its row.
    QTest::addColumn<int>("flags");
    const QString stroke = QStringLiteral("nodePath");
    QTest::newRow("picture") << ItemMaker([] { return new ImageItem; }) << 2 << int(GIT_Image)
                             << QStringLiteral("image") << int(GS_Rect) << 0x675CC;
    QTest::newRow("brush path") << ItemMaker([] { return new CustomPathItem; }) << 7 << int(GIT_PenPath) << stroke
                                << int(GS_Points) << 0x6F5C0;
    QTest::newRow("pattern path") << ItemMaker([] { return new TuAnPathItem; }) << 8 << int(GIT_PenPath) << stroke
                                  << int(GS_Points) << 0x675C0;
    QTest::newRow("texture path") << ItemMaker([] { return new WenLiPathItem; }) << 9 << int(GIT_PenPath) << stroke
                                  << int(GS_Points) << 0x675C0;
    QTest::newRow("brush tip") << ItemMaker([] { return new BiFengPathItem; }) << 10 << int(GIT_PenPath) << stroke
                               << int(GS_Points) << 0x6F5C0;
    QTest::newRow("tapering stroke") << ItemMaker([] { return new PenPathGroupItem; }) << 11 << int(GIT_PenPath)
                                     << stroke << int(GS_Rect) << 0x675C4;
    QTest::newRow("tapering piece") << ItemMaker([] { return new PenPathItem; }) << 12 << int(GIT_PenPath) << stroke
                                    << int(GS_Points) << 0x6F5C0;
    QTest::newRow("pattern stamp") << ItemMaker([] { return new PenTuAnPathItem(nullptr); }) << 13 << int(GIT_PenPath)
                                   << stroke << int(GS_Rect) << 0x675C4;
    QTest::newRow("pattern stroke") << ItemMaker([] { return new PenTuAnPathGroupItem; }) << 14 << int(GIT_PenPath)
                                    << stroke << int(GS_Rect) << 0x675C4;
}

void ItemBaseTest::itemKinds()
{
    QFETCH(ItemMaker, make);
    QFETCH(int, typeCode);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(int, source);
    QFETCH(int, flags);
    // The item is not put on a scene, which would take ownership, so the pointer has to delete it.
    const std::unique_ptr<BaseGraphicsItem> item(make());
    QCOMPARE(item->type(), int(QGraphicsItem::UserType) + typeCode);
    QCOMPARE(int(item->itemType()), kind);
    QCOMPARE(item->name(), name);
    QCOMPARE(int(item->source()), source);
    QCOMPARE(int(item->propertyFlags()), flags);
    // Nothing is selectable before it is finished.
    QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
    // Equality also rules out ItemIsMovable: Qt's own dragging stays off, and moving is left to
    // the item's mouse handling.
    QCOMPARE(item->flags(), QGraphicsItem::ItemSendsGeometryChanges);
}

// The same steps run for each kind of geometry an item can be built on here, since each keeps its
// own live and committed copy.
void ItemBaseTest::liveMoveStartsFromCommitted_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("rectangle") << int(GS_Rect);
    QTest::newRow("points") << int(GS_Points);
    QTest::newRow("path") << int(GS_Icon);
}

void ItemBaseTest::liveMoveStartsFromCommitted()
{
    QFETCH(int, source);
    // The column holds a plain int, which Qt Test can store without registering the enum, so it is
    // cast back here.
    ProbeItem item{GraphicsSource(source)};
    item.setGeometry(QRectF(0, 0, 100, 50));
    // Top left of the live geometry, read from whichever form the source uses; the default branch
    // serves the path row.
    auto current = [&]() {
        switch (source) {
        case GS_Rect:
            return item.dataRect().topLeft();
        case GS_Points:
            return item.points().first();
        default:
            return item.path().boundingRect().topLeft();
        }
    };
    // The same corner in the committed geometry, which live moves must leave alone.
    auto committed = [&]() {
        switch (source) {
        case GS_Rect:
            return item.originRect().topLeft();
        case GS_Points:
            return item.originPoints().first();
        default:
            return item.originPath().boundingRect().topLeft();
        }
    };

    // A live move gives the whole offset from the committed place, not a step from the last one:
    // 10 and then 20 ends at 20, not 30.
    item.move(10, 0, false);
    item.move(20, 0, false);
    QCOMPARE(current(), QPointF(20, 0));
    QCOMPARE(committed(), QPointF(0, 0));

    // The commit keeps the place; the next drag starts from there.
    item.move(20, 0, true);
    QCOMPARE(committed(), QPointF(20, 0));
    // Measured from the committed 20, so x becomes 25 while the committed place waits for the next
    // commit.
    item.move(5, 5, false);
    QCOMPARE(current(), QPointF(25, 5));
    QCOMPARE(committed(), QPointF(20, 0));
    // For a path the data rectangle has to follow the path, as other code may read either.
    if (source == GS_Icon)
        QCOMPARE(item.dataRect().topLeft(), QPointF(25, 5));
    // One setGeometry and four moves add up to five, so a move that reported its change twice or
    // not at all would show here.
    QCOMPARE(item.shapeChanges, 5);
}

// Scaling follows the same two phases as moving: the factors apply to the committed rectangle
// about a fixed point, and only a commit replaces that rectangle.
void ItemBaseTest::scaleKeepsCentreFixed()
{
    ProbeItem item;
    item.setGeometry(QRectF(10, 10, 100, 50));
    item.scale(2, 3, QPointF(10, 10), false);
    QCOMPARE(item.dataRect(), QRectF(10, 10, 200, 150));
    QCOMPARE(item.originRect(), QRectF(10, 10, 100, 50));
    // Starts from the committed 100 x 50, not the live 200 x 150. About (110, 60), the left edge
    // goes from 10 to 110 - 100 * 0.5 = 60 while the right edge stays at 110, which leaves a width
    // of 50.
    item.scale(0.5, 1, QPointF(110, 60), true);
    QCOMPARE(item.dataRect(), QRectF(60, 10, 50, 50));
    QCOMPARE(item.originRect(), item.dataRect());
}

// Turns are relative to the committed angle, and the element is written only on commit, so an
// unfinished turn does not reach the courseware data.
void ItemBaseTest::rotationsAdd()
{
    PPTElement element;
    element.rotate = 10;
    ProbeItem item;
    // Set before the element is applied, so that the rectangle's centre, (50, 20), is there to
    // turn about.
    item.setGeometry(QRectF(0, 0, 100, 40));
    item.setElementData(&element, true);
    QCOMPARE(item.rotation(), 10.0);
    // A courseware turn is about the item's centre from the start.
    QCOMPARE(item.transformOriginPoint(), QPointF(50, 20));

    // Repeating the live turn must not add up: both calls give 10 + 15 = 25, not 40.
    item.setCenterRotate(15, false);
    item.setCenterRotate(15, false);
    QCOMPARE(item.rotation(), 25.0);
    QCOMPARE(item.committedRotation(), 10.0);
    QCOMPARE(element.rotate, 10.0);
    QCOMPARE(item.transformOriginPoint(), QPointF(50, 20));

    // The commit takes the same 15 from the old base of 10, so the angle on screen does not jump
    // when the handle is released.
    item.setCenterRotate(15, true);
    QCOMPARE(item.rotation(), 25.0);
    QCOMPARE(item.committedRotation(), 25.0);
    QCOMPARE(element.rotate, 25.0);
    // The base is now 25, so -5 gives 20 in both the item and the element.
    item.setCenterRotate(-5, true);
    QCOMPARE(item.rotation(), 20.0);
    QCOMPARE(element.rotate, 20.0);
}

void ItemBaseTest::elementOpacity_data()
{
    QTest::addColumn<double>("elementOpacity");
    QTest::addColumn<double>("itemOpacity");
    // Qt leaves fully transparent items out of its hit testing, so an opacity of 0 is raised to
    // 0.01, which can hardly be seen but can still be clicked.
    QTest::newRow("invisible stays selectable") << 0.0 << 0.01;
    QTest::newRow("half") << 0.5 << 0.5;
    QTest::newRow("full") << 1.0 << 1.0;
}

void ItemBaseTest::elementOpacity()
{
    QFETCH(double, elementOpacity);
    QFETCH(double, itemOpacity);
    PPTElement element;
    element.opacity = elementOpacity;
    ProbeItem item;
    item.setElementData(&element, true);
    QCOMPARE(item.opacity(), itemOpacity);
}

// An element's id replaces the item's uid, and an element without an id leaves the uid as it was,
// so records that find items by uid keep working.
void ItemBaseTest::elementIdBecomesUid()
{
    PPTElement element;
    element.id = QStringLiteral("element-7");
    ProbeItem item;
    item.setUid(QStringLiteral("before"));
    item.setElementData(&element, false);
    QCOMPARE(item.uid(), QStringLiteral("element-7"));
    // The item refers to the caller's element itself and not to a copy, so the element has to
    // outlive its use by the item.
    QCOMPARE(item.data(), &element);

    PPTElement anonymous;
    item.setElementData(&anonymous, false);
    QCOMPARE(item.uid(), QStringLiteral("element-7"));
    // Null detaches the element. The lock and angle getters must then fall back to defaults, and
    // the item no longer refers to the local element, which is destroyed before it.
    item.setElementData(nullptr, true);
    QVERIFY(!item.data());
    QVERIFY(!item.isLock());
    QCOMPARE(item.centerRotate(), 0.0);
}

// A whole drag through the scene: moves change only the live rectangle, and the release commits it
// and leaves one undo step.
void ItemBaseTest::dragMovesLiveThenCommitsOneRecord()
{
    TestBoardScene scene;
    ProbeItem *item = placeFinishedProbe(scene, QRectF(100, 100, 80, 60));

    sendMouse(scene, item, QEvent::GraphicsSceneMousePress, QPointF(120, 120));
    // 10 right and 5 down of the press at (120, 120) takes the corner from (100, 100) to (110,
    // 105).
    sendMouse(scene, item, QEvent::GraphicsSceneMouseMove, QPointF(130, 125));
    QCOMPARE(item->dataRect().topLeft(), QPointF(110, 105));
    QCOMPARE(item->originRect().topLeft(), QPointF(100, 100));
    // Again measured from the press: (30, 20) in all, so the corner is at (130, 120).
    sendMouse(scene, item, QEvent::GraphicsSceneMouseMove, QPointF(150, 140));
    QCOMPARE(item->dataRect().topLeft(), QPointF(130, 120));
    sendMouse(scene, item, QEvent::GraphicsSceneMouseRelease, QPointF(150, 140));

    QCOMPARE(item->originRect().topLeft(), QPointF(130, 120));
    // The record manager is shared, so this count relies on an empty undo stack at the start of
    // the test.
    QCOMPARE(RecordManager::GetInstance()->undoCount(), 1);
    const QList<BaseRecord *> group = GroupCapture::newestGroup();
    QCOMPARE(group.size(), 1);
    // The cast gives null for any other kind of record, so it is verified before use.
    auto *record = qobject_cast<RecordShapeMoveData *>(group.first());
    QVERIFY(record);
    // The record holds the total distance, not the last step of (20, 15); undo needs the whole way
    // back.
    QCOMPARE(record->getMovePos(), QPointF(30, 20));
    QCOMPARE(record->itemId, item->uid());
    QCOMPARE(record->pageId, QStringLiteral("page-1"));
    QCOMPARE(scene.selection, QList<BaseGraphicsItem *>{item});
}

// A drag below one pixel is not shown while moving, but the release must still apply and record
// it, or the item would miss the place where it was let go.
void ItemBaseTest::subPixelDragStillCommits()
{
    TestBoardScene scene;
    ProbeItem *item = placeFinishedProbe(scene, QRectF(0, 0, 50, 50));

    sendMouse(scene, item, QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    sendMouse(scene, item, QEvent::GraphicsSceneMouseMove, QPointF(10.4, 10.4));
    QCOMPARE(item->dataRect().topLeft(), QPointF(0, 0));
    sendMouse(scene, item, QEvent::GraphicsSceneMouseRelease, QPointF(10.4, 10.4));

    // Compared loosely because 10.4 - 10 is not exactly 0.4 in floating point.
    QVERIFY(qFuzzyCompare(item->dataRect().x(), 0.4));
    QCOMPARE(RecordManager::GetInstance()->undoCount(), 1);
    // Unlike first(), value(0) gives a null pointer for an empty group, so a missing record fails
    // the check below instead of reading past the list.
    auto *record = qobject_cast<RecordShapeMoveData *>(GroupCapture::newestGroup().value(0));
    QVERIFY(record);
    QVERIFY(qFuzzyCompare(record->getMovePos().x(), 0.4));
}

// Press and release at one point cover no distance, so the item is selected but no empty undo step
// is left behind.
void ItemBaseTest::clickSelectsWithoutRecord()
{
    TestBoardScene scene;
    ProbeItem *item = placeFinishedProbe(scene, QRectF(0, 0, 50, 50));

    sendMouse(scene, item, QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    sendMouse(scene, item, QEvent::GraphicsSceneMouseRelease, QPointF(10, 10));
    QCOMPARE(RecordManager::GetInstance()->undoCount(), 0);
    QCOMPARE(scene.selection, QList<BaseGraphicsItem *>{item});
}

// Each row breaks just one of the conditions for a drag (unlocked, select mode, finished), so a
// failing row points at the check that is gone.
void ItemBaseTest::dragIsBlocked_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("finished");
    QTest::newRow("locked element") << true << int(UOT_Select) << true;
    QTest::newRow("pen mode") << false << int(UOT_Path) << true;
    QTest::newRow("still being drawn") << false << int(UOT_Select) << false;
}

void ItemBaseTest::dragIsBlocked()
{
    QFETCH(bool, locked);
    QFETCH(int, operation);
    QFETCH(bool, finished);
    TestBoardScene scene;
    PPTElement element;
    element.isLock = locked;
    auto *item = new ProbeItem;
    item->setElementData(&element, false);
    item->setGeometry(QRectF(0, 0, 50, 50));
    if (finished)
        item->drawFinish();
    scene.addNewItem(item, false, true);
    // Switched only once the item is on the scene; init() puts select mode back before the next
    // row.
    UIManager::GetInstance()->currentOperation = operation;

    sendMouse(scene, item, QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    sendMouse(scene, item, QEvent::GraphicsSceneMouseMove, QPointF(40, 40));
    // The pointer has gone 30 each way, far enough for any live move to show.
    QCOMPARE(item->dataRect().topLeft(), QPointF(0, 0));
    sendMouse(scene, item, QEvent::GraphicsSceneMouseRelease, QPointF(40, 40));

    QCOMPARE(item->originRect().topLeft(), QPointF(0, 0));
    QCOMPARE(RecordManager::GetInstance()->undoCount(), 0);
    // A blocked press must not even select: both the scene's count of selection changes and Qt's
    // own flag are checked.
    QCOMPARE(scene.selectionChanges, 0);
    QVERIFY(!item->isSelected());
}

namespace {
// Remembers which mouse events the frame was handed, and with which button.
class RecordingFrame : public SelectionFrameInterface
{
public:
    void cloneDragPress(QGraphicsSceneMouseEvent *event) override
    {
        // Names and positions go into one list, so a single comparison checks the events, their
        // order and their places.
        log << QStringLiteral("press") << event->scenePos();
    }
    void cloneDragMove(QGraphicsSceneMouseEvent *event) override
    {
        log << QStringLiteral("move") << event->scenePos();
        // Kept for moves only, where the button needs filling in before the event is handed on.
        buttons.append(event->button());
    }
    void cloneDragRelease(QGraphicsSceneMouseEvent *event) override
    {
        log << QStringLiteral("release") << event->scenePos();
    }
    QVariantList log;
    QList<Qt::MouseButton> buttons;
};
} // namespace

// While cloning, the item passes its mouse events to the selection frame and stays where it is,
// without an undo record of its own.
void ItemBaseTest::cloneModeHandsDragToFrame()
{
    TestBoardScene scene;
    RecordingFrame frame;
    scene.frame = &frame;
    ProbeItem *item = placeFinishedProbe(scene, QRectF(0, 0, 50, 50));
    item->setIsCloneIng(true);

    sendMouse(scene, item, QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    // The press still selects the item as well as reaching the frame.
    QCOMPARE(scene.selection, QList<BaseGraphicsItem *>{item});
    // Built by hand because sendMouse() sets the left button on moves too, whereas Qt's real move
    // events carry NoButton.
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setScenePos(QPointF(30, 20));
    move.setButton(Qt::NoButton);
    scene.sendEvent(item, &move);
    sendMouse(scene, item, QEvent::GraphicsSceneMouseRelease, QPointF(30, 20));

    QCOMPARE(frame.log, (QVariantList{QStringLiteral("press"), QPointF(10, 10), QStringLiteral("move"), QPointF(30, 20),
                                      QStringLiteral("release"), QPointF(30, 20)}));
    // The move was sent with NoButton, so the item must have put in the left button before passing
    // it on.
    QCOMPARE(frame.buttons, QList<Qt::MouseButton>{Qt::LeftButton});
    QCOMPARE(item->dataRect().topLeft(), QPointF(0, 0));
    QCOMPARE(RecordManager::GetInstance()->undoCount(), 0);
}

// Pieces of one stroke are separate items on the scene, yet dragging one has to move, commit,
// record and select them all together.
void ItemBaseTest::strokePieceDragsWholeStroke()
{
    TestBoardScene scene;
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(5));
    feedLine(stroke, QPointF(100, 100), QPointF(12, 3), 14);
    const QList<PenPathItem *> pieces = stroke.getPenPathItemList();
    // Needs several pieces: the test grabs the second one, and a single piece would prove nothing
    // about the rest.
    QVERIFY(pieces.size() > 3);
    QList<QPainterPath> before;
    QList<BaseGraphicsItem *> asItems;
    for (PenPathItem *piece : pieces) {
        // Copied before the drag, to be compared with the committed paths afterwards.
        before.append(piece->path());
        asItems.append(piece);
    }
    scene.addPenPathItems(asItems, false, false);

    PenPathItem *grabbed = pieces.at(1);
    // The first point of the path is certain to lie on the piece, so the press is a plausible
    // grab.
    const QPointF start = grabbed->path().elementAt(0);
    sendMouse(scene, grabbed, QEvent::GraphicsSceneMousePress, start);
    sendMouse(scene, grabbed, QEvent::GraphicsSceneMouseMove, start + QPointF(15, 10));
    // During the drag the pieces are shifted by their item position, the grabbed one and the
    // others alike.
    for (PenPathItem *piece : pieces)
        QCOMPARE(piece->pos(), QPointF(15, 10));
    sendMouse(scene, grabbed, QEvent::GraphicsSceneMouseRelease, start + QPointF(15, 10));

    // On release the shift moves from the position into the path. If the position were not set
    // back to (0, 0), the stroke would be displaced twice.
    for (int i = 0; i < pieces.size(); ++i) {
        QCOMPARE(pieces.at(i)->pos(), QPointF(0, 0));
        QCOMPARE(pieces.at(i)->path(), before.at(i).translated(15, 10));
        QCOMPARE(pieces.at(i)->originPath(), pieces.at(i)->path());
    }
    // One undo step holds a record for each piece, in the order of the pieces, so a single undo
    // brings the whole stroke back.
    QCOMPARE(RecordManager::GetInstance()->undoCount(), 1);
    const QList<BaseRecord *> group = GroupCapture::newestGroup();
    QCOMPARE(group.size(), pieces.size());
    for (int i = 0; i < pieces.size(); ++i) {
        auto *record = qobject_cast<RecordShapeMoveData *>(group.at(i));
        QVERIFY(record);
        QCOMPARE(record->itemId, pieces.at(i)->uid());
        QCOMPARE(record->getMovePos(), QPointF(15, 10));
    }
    QCOMPARE(scene.selection, asItems);
}

// The same rule for pattern strokes, whose stamps are placed by rectangle rather than by path,
// grabbed here by the last stamp.
void ItemBaseTest::stampDragsWholePatternStroke()
{
    TestBoardScene scene;
    PenTuAnPathGroupItem stroke;
    DrawPenStyle style = penStyle(20);
    style.penKind = PenKind::Pattern;
    startStroke(stroke, scene, style);
    feedLine(stroke, QPointF(50, 50), QPointF(30, 0), 6);
    const QList<PenTuAnPathItem *> stamps = stroke.getPenTuAnPathItemList();
    QVERIFY(stamps.size() >= 3);

    PenTuAnPathItem *grabbed = stamps.last();
    const QPointF start = grabbed->dataRect().center();
    sendMouse(scene, grabbed, QEvent::GraphicsSceneMousePress, start);
    sendMouse(scene, grabbed, QEvent::GraphicsSceneMouseMove, start + QPointF(-7, 9));
    sendMouse(scene, grabbed, QEvent::GraphicsSceneMouseRelease, start + QPointF(-7, 9));

    // The width of 20 makes the first stamp a 20 x 20 square centred on (50, 50), so its corner
    // starts at (40, 40) and ends at (33, 49).
    QCOMPARE(stamps.first()->dataRect().topLeft(), QPointF(40 - 7, 40 + 9));
    // The stamp's shape path has to travel along with its rectangle.
    QCOMPARE(stamps.first()->getOriShapePath().boundingRect(), QRectF(33, 49, 20, 20));
    const QList<BaseRecord *> group = GroupCapture::newestGroup();
    QCOMPARE(group.size(), stamps.size());
    QCOMPARE(scene.selection.size(), stamps.size());
}

// A clone takes over geometry, flags and a copy of the element at once, but the element's look is
// applied only when initElement() is called.
void ItemBaseTest::cloneCopiesGeometryStyleAndElement()
{
    PPTElement element;
    element.id = QStringLiteral("source-id");
    element.rotate = 30;
    element.opacity = 0.5;
    ImageItem source;
    source.setDataBound(QRectF(5, 6, 70, 80));
    source.setElementData(&element, true);
    source.drawFinish();
    // Left uncommitted on purpose, so the live x of 9 and the committed x of 5 differ and the
    // clone must carry both.
    source.move(4, 0, false);
    source.onTextEditing(true);

    ImageItem clone;
    source.CloneTo(&clone);
    QCOMPARE(clone.itemType(), GIT_Image);
    QCOMPARE(clone.source(), GS_Rect);
    QCOMPARE(clone.name(), QStringLiteral("image"));
    QCOMPARE(clone.propertyFlags(), source.propertyFlags());
    QVERIFY(clone.data());
    // The clone has an element of its own with the same id, so until it gets a new uid it shares
    // the source's.
    QVERIFY(clone.data() != &element);
    QCOMPARE(clone.data()->id, QStringLiteral("source-id"));
    QCOMPARE(clone.uid(), QStringLiteral("source-id"));
    QCOMPARE(clone.data()->rotate, 30.0);
    QCOMPARE(clone.dataRect(), QRectF(9, 6, 70, 80));
    QCOMPARE(clone.originRect(), QRectF(5, 6, 70, 80));
    QVERIFY(clone.isTextEditing());
    // Not applied yet: no rotation, default opacity, not selectable.
    QCOMPARE(clone.rotation(), 0.0);
    QCOMPARE(clone.committedRotation(), 0.0);
    QCOMPARE(clone.opacity(), 1.0);
    // The source was finished, but that state is not copied; the clone has to be finished itself
    // before it can be selected.
    QVERIFY(!clone.isDrawFinished());
    QVERIFY(!(clone.flags() & QGraphicsItem::ItemIsSelectable));

    // The copy is the clone's own: restyling the clone leaves the source.
    clone.setLock(true);
    QVERIFY(!element.isLock);
    // Now the copied element takes effect, bringing its angle of 30 and opacity of 0.5.
    clone.initElement();
    QCOMPARE(clone.rotation(), 30.0);
    QCOMPARE(clone.opacity(), 0.5);
}

void ItemBaseTest::cloneCopiesPenBrushPointsAndPaths()
{
    PPTElement element;
    element.shape.outline.width = 3;
    element.shape.outline.brush.color = QStringLiteral("#FF112233");
    element.shape.fill.isWorking = true;
    // Qt reads eight digits as alpha first: 80 is the alpha and 44, 55, 66 are red, green and
    // blue.
    element.shape.fill.color = QStringLiteral("#80445566");
    // With points as its source, the probe turns the rectangle set next into two points, its
    // opposite corners (0, 0) and (40, 20).
    ProbeItem source{GS_Points};
    source.setGeometry(QRectF(0, 0, 40, 20));
    source.setElementData(&element, true);
    source.drawFinish();
    source.move(6, 2, false);

    // Built on another source on purpose, to show that cloning replaces the source as well.
    ProbeItem clone{GS_Rect};
    source.CloneTo(&clone);
    QCOMPARE(clone.source(), GS_Points);
    QCOMPARE(clone.pen(), source.pen());
    QCOMPARE(clone.pen().width(), 3);
    QCOMPARE(clone.brush(), source.brush());
    QCOMPARE(clone.brush().color(), QColor(0x44, 0x55, 0x66, 0x80));
    // The live points include the uncommitted move of (6, 2), while the committed ones below do
    // not.
    QCOMPARE(clone.points(), (QList<QPointF>{QPointF(6, 2), QPointF(46, 22)}));
    QCOMPARE(clone.originPoints(), (QList<QPointF>{QPointF(0, 0), QPointF(40, 20)}));
    QCOMPARE(clone.path(), source.path());
    QCOMPARE(clone.originPath(), source.originPath());
    // The clone moves on its own from its copied committed place.
    clone.move(1, 1, true);
    // Counted from the committed (0, 0); starting from the copied live place would give (7, 3).
    QCOMPARE(clone.points().first(), QPointF(1, 1));
    QCOMPARE(source.points().first(), QPointF(6, 2));
}

// CloneTo() fills only a target of its own class; for another class or null it does nothing, so
// callers need not check first.
void ItemBaseTest::cloneSkipsOtherKinds()
{
    PenPathItem piece;
    DrawPenStyle style = penStyle(6);
    piece.setStyle(style);
    QPainterPath line(QPointF(0, 0));
    line.lineTo(40, 0);
    piece.setPath(line);

    WenLiPathItem other;
    piece.CloneTo(&other);
    QVERIFY(other.path().isEmpty());
    // The target keeps its own width of 2; the piece's 6 was chosen to differ, so a copied style
    // would show.
    QCOMPARE(other.style().width, 2);
    // Passes by returning without touching the null target.
    piece.CloneTo(nullptr);

    // A target of the same class does receive path, style and shape, which shows that the skips
    // above depend on the class.
    PenPathItem twin;
    piece.CloneTo(&twin);
    QCOMPARE(twin.path(), line);
    QCOMPARE(twin.style().width, 6);
    QCOMPARE(twin.shape(), piece.shape());

    PenTuAnPathItem stamp;
    ImageItem picture;
    stamp.CloneTo(&picture);
    QVERIFY(picture.dataRect().isNull());
}

TAVLO_TEST_CLASS(ItemBaseTest);
