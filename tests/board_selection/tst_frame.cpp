// The selection frame: geometry, live and committed transforms, gestures by
// mouse and touch, cursors, and its place above the page.
#include "BoardTestHelpers.h"
#include "FrameScene.h"

#include "canvas/commonToolkit.h"
#include "input/UIManager.h"
#include "input/UserOperationType.h"
#include "selection/MultiSelectedRectItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "undo/RecodeShapeRotateData.h"
#include "undo/RecordManager.h"
#include "undo/RecordShapeMoveData.h"
#include "undo/RecordShapeScaleData.h"
#include "widgets/ItemTool.h"

#include "TestRegistry.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsSceneHoverEvent>
#include <QTouchEvent>
#include <QtTest>

using Action = MultiSelectedRectItem::ItemAction;
// Test tables keep their cells as metatypes, so addColumn and QFETCH in cursorBands need both
// enums declared. The macro has to stand outside the anonymous namespace below; the Action alias
// names the same type and needs no declaration of its own.
Q_DECLARE_METATYPE(MultiSelectedRectItem::ItemAction)
Q_DECLARE_METATYPE(Qt::CursorShape)

namespace {

// A probe item that reports the type() of a video, audio or GIF item.
class MediaProbe : public ProbeItem
{
public:
    // Apart from its type number the probe is a plain ProbeItem, so where the frame treats it
    // differently from a placed probe, the number passed here is the cause. It is fixed for the
    // life of the item.
    explicit MediaProbe(int type)
        : m_typeCode(type)
    {
    }
    int type() const override { return m_typeCode; }

private:
    int m_typeCode;
};

// The pointer travels in two moves, by way of the midpoint: from (100, 50) to (130, 20) it passes
// (115, 35). A frame that added the distance from the press on top of the previous move would
// overshoot, which a single move could not show.
void drag(QGraphicsScene &scene, QGraphicsItem *frame, QPointF from, QPointF to)
{
    sendMouse(scene, frame, QEvent::GraphicsSceneMousePress, from);
    sendMouse(scene, frame, QEvent::GraphicsSceneMouseMove, (from + to) / 2);
    sendMouse(scene, frame, QEvent::GraphicsSceneMouseMove, to);
    sendMouse(scene, frame, QEvent::GraphicsSceneMouseRelease, to);
}

// The record manager is one object shared by the whole process, so earlier gestures may have left
// steps on it. Callers therefore compare a count taken before a gesture with one taken after it
// and do not expect an absolute number.
int undoCount()
{
    return RecordManager::GetInstance()->undoCount();
}

} // namespace

// Each test builds its own FrameScene, selects items through onSelectItemChanged and sends events
// straight to the frame, so no view or window is needed. Qt Test pairs a slot ending in _data with
// the slot of the same name and runs that one once per row. The class carries Q_OBJECT inside a
// .cpp, which is why the .moc file is included at the end.
class FrameTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void frameHugsTheItems();
    void scaleHandles_data();
    void scaleHandles();
    void moveIsOneGroupInSelectionOrder();
    void mediaLimitTheGestures();
    void rotateAngle_data();
    void rotateAngle();
    void quarterTurnTurnsPiecesAboutTheFrame();
    void tapLeavesNoUndoAndShowsTheFrame();
    void secondFingerIsIgnored();
    void cursorBands_data();
    void cursorBands();
    void hoverCursors();
    void frameStaysAboveNewItems();
};

// Qt Test calls this before each test function and again before each data row, so a row can't
// inherit an operation or page from the one before it. The page id set here is the one
// scaleHandles expects in its records.
void FrameTest::init()
{
    UIManager::GetInstance()->currentOperation = UOT_Select;
    UIManager::GetInstance()->currentPageId = QStringLiteral("page-1");
}

// With (0, 0, 100, 100) the turned box spans x from 0 to 270 and y from -30 to 100. A margin of 10
// on each side makes that (-10, -40, 290, 150).
void FrameTest::frameHugsTheItems()
{
    FrameScene scene;
    ProbeItem *square = placeFinishedProbe(scene, QRectF(0, 0, 100, 100));
    ProbeItem *turned = placeFinishedProbe(scene, QRectF(200, 0, 100, 40));
    turned->setCenterRotate(90, true);
    scene.onSelectItemChanged({square, turned});
    MultiSelectedRectItem *frame = scene.current;

    // The turned item counts by its turned box (230, -30, 40, 100).
    QCOMPARE(frame->frameRect(), QRectF(-10, -40, 290, 150));
    // The rotate handle is centred over the top edge, at -10 + 290 / 2 = 135, and stands 22 above
    // it: -40 - 22 = -62.
    QCOMPARE(frame->rotatePoint(), QPointF(135, -62));
    QCOMPARE(frame->actionPoint(MultiSelectedRectItem::ZoomRightCenter), QPointF(280, 35));

    // The next painting puts the bar 20 below the frame, centred.
    renderScene(scene, QRectF(-100, -100, 600, 400));
    // The position of the bar is read only after renderScene, because it is settled while the
    // frame paints. The bottom edge lies at -40 + 150 = 110, so the bar starts at 130; its width
    // depends on the widget, hence the check on its middle and not on its left side.
    QGraphicsProxyWidget *bar = frame->toolProxy();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->pos().y(), 130.0);
    QCOMPARE(bar->pos().x() + frame->itemTool()->width() / 2.0, 135.0);
}

// Each row gives a drag and the factors it must lead to, with the point that stays put. A factor
// is the new side divided by the old one, and the fixed point is the corner or the middle of the
// edge opposite the handle.
void FrameTest::scaleHandles_data()
{
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<QPointF>("fixed");
    // The frame is (0, 0, 200, 100).
    QTest::newRow("corner 20 right") << QPointF(200, 100) << QPointF(220, 100) << 1.1 << 1.0 << QPointF(0, 0);
    // The pointer would turn the frame inside out here. The sides stop at 20 instead, which gives
    // 20 / 200 = 0.1 across and 20 / 100 = 0.2 down, with no negative factor and so no mirroring.
    QTest::newRow("corner past the opposite one")
        << QPointF(200, 100) << QPointF(-50, -80) << 0.1 << 0.2 << QPointF(0, 0);
    // From the top-left the frame grows against the axes: the width goes from 200 to 220 and the
    // height from 100 to 110, while the bottom-right corner stays.
    QTest::newRow("top-left corner out") << QPointF(0, 0) << QPointF(-20, -10) << 1.1 << 1.1 << QPointF(200, 100);
    QTest::newRow("right edge past the left") << QPointF(200, 50) << QPointF(-30, 50) << 0.1 << 1.0 << QPointF(0, 50);
    // An edge follows the pointer along one axis. The left edge moves in by 30, so 170 / 200 =
    // 0.85, and the 20 downwards count for nothing.
    QTest::newRow("left edge in") << QPointF(0, 50) << QPointF(30, 70) << 0.85 << 1.0 << QPointF(200, 50);
    // The limit of 20 holds from this side too: the pointer is 60 beyond the right edge, yet the
    // factor is 0.1 and the right edge keeps its place.
    QTest::newRow("left edge past the right") << QPointF(0, 50) << QPointF(260, 50) << 0.1 << 1.0 << QPointF(200, 50);
    QTest::newRow("top edge") << QPointF(100, 0) << QPointF(100, 50) << 1.0 << 0.5 << QPointF(100, 100);
    QTest::newRow("bottom edge") << QPointF(100, 100) << QPointF(140, 120) << 1.0 << 1.2 << QPointF(100, 0);
}

void FrameTest::scaleHandles()
{
    QFETCH(QPointF, press);
    QFETCH(QPointF, release);
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(QPointF, fixed);
    FrameScene scene;
    // Together the two items span (10, 10) to (190, 90); with the margin of 10 that is the round
    // frame the rows are written for. Moving either item means working out the whole table again.
    ProbeItem *a = placeFinishedProbe(scene, QRectF(10, 10, 80, 80));
    ProbeItem *b = placeFinishedProbe(scene, QRectF(120, 40, 70, 50));
    scene.onSelectItemChanged({a, b});
    QCOMPARE(scene.current->frameRect(), QRectF(0, 0, 200, 100));

    drag(scene, scene.current, press, release);
    // QTransform applies the last call first: a point is shifted so that the fixed point is the
    // origin, scaled, and shifted back. In the row "left edge in", x = 10 becomes 200 - 190 * 0.85
    // = 38.5.
    const QTransform expected =
        QTransform::fromTranslate(fixed.x(), fixed.y()).scale(sx, sy).translate(-fixed.x(), -fixed.y());
    // Edges are compared with an absolute tolerance, since the scaled values carry rounding errors
    // and a relative comparison becomes too strict for an edge close to 0.
    auto near = [](QRectF x, QRectF y) {
        return std::abs(x.left() - y.left()) < 1e-9 && std::abs(x.top() - y.top()) < 1e-9 &&
               std::abs(x.right() - y.right()) < 1e-9 && std::abs(x.bottom() - y.bottom()) < 1e-9;
    };
    // One item is read through dataRect and the other through originRect, so both getters are
    // shown to give the scaled geometry after the release.
    QVERIFY(near(a->dataRect(), expected.mapRect(QRectF(10, 10, 80, 80))));
    QVERIFY(near(b->originRect(), expected.mapRect(QRectF(120, 40, 70, 50))));

    const QList<BaseRecord *> group = GroupCapture::newestGroup();
    QCOMPARE(group.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The cast gives null for a record of another kind, so it has to be verified before the
        // record is used. The loop also fixes the order: records follow the selection, a first and
        // then b.
        auto *record = qobject_cast<RecordShapeScaleData *>(group[i]);
        QVERIFY(record);
        QCOMPARE(record->itemId, (i == 0 ? a : b)->uid());
        QCOMPARE(record->pageId, QString("page-1"));
        double rsx = 0, rsy = 0;
        QPointF centre;
        record->getData(&rsx, &rsy, &centre);
        // A relative comparison is enough for the factors because none of them is 0; the smallest
        // in the table is 0.1.
        QVERIFY(qFuzzyCompare(rsx, sx));
        QVERIFY(qFuzzyCompare(rsy, sy));
        QCOMPARE(centre, fixed);
    }
    QCOMPARE(scene.current->action(), MultiSelectedRectItem::NoAction);
}

void FrameTest::moveIsOneGroupInSelectionOrder()
{
    FrameScene scene;
    ProbeItem *a = placeFinishedProbe(scene, QRectF(10, 10, 80, 80));
    ProbeItem *b = placeFinishedProbe(scene, QRectF(120, 40, 70, 50));
    // The selection names b before a, the reverse of the order in which they were placed. That is
    // what lets the group below tell selection order from placing order.
    scene.onSelectItemChanged({b, a});
    drag(scene, scene.current, QPointF(100, 50), QPointF(130, 20));
    // The drag is (30, -30), so (10, 10) becomes (40, -20). The frame goes along by the same
    // distance and keeps its size.
    QCOMPARE(a->dataRect(), QRectF(40, -20, 80, 80));
    QCOMPARE(scene.current->frameRect(), QRectF(30, -30, 200, 100));
    const QList<BaseRecord *> group = GroupCapture::newestGroup();
    QCOMPARE(group.size(), 2);
    QCOMPARE(group[0]->itemId, b->uid());
    auto *move = qobject_cast<RecordShapeMoveData *>(group[1]);
    QVERIFY(move);
    QCOMPARE(move->itemId, a->uid());
}

void FrameTest::mediaLimitTheGestures()
{
    {
        // Video: corners keep the ratio, edges do nothing, turning moves only the frame.
        FrameScene scene;
        ProbeItem *picture = placeFinishedProbe(scene, QRectF(10, 10, 180, 80));
        auto *video = new MediaProbe(QGraphicsItem::UserType + 109);
        video->setGeometry(QRectF(50, 20, 40, 40));
        video->drawFinish();
        scene.addNewItem(video, false, true);
        scene.onSelectItemChanged({picture, video});
        MultiSelectedRectItem *frame = scene.current;

        // The width asks for 240 / 200 = 1.2 and the height for 110 / 100 = 1.1. With the ratio
        // kept the smaller factor wins for both sides, so about (0, 0) the picture goes from (10,
        // 10, 180, 80) to (11, 11, 198, 88).
        drag(scene, frame, QPointF(200, 100), QPointF(240, 110));
        QCOMPARE(picture->dataRect(), QRectF(11, 11, 198, 88));

        const QRectF scaled = picture->dataRect();
        // The handle is asked for anew because the corner drag has changed the frame. The press on
        // it must not count as a press inside the frame either, or the picture would move by 60.
        const QPointF right = frame->actionPoint(MultiSelectedRectItem::ZoomRightCenter);
        drag(scene, frame, right, right + QPointF(60, 0));
        QCOMPARE(picture->dataRect(), scaled);

        const int before = undoCount();
        const QPointF handle = frame->rotatePoint();
        const QPointF centre = frame->frameRect().center();
        sendMouse(scene, frame, QEvent::GraphicsSceneMousePress, handle);
        // The distance from the centre up to the handle is laid off to the right of the centre,
        // which is a quarter turn clockwise. For a centre at (135, 35) and a handle at (135, -62)
        // the pointer would go to (232, 35).
        sendMouse(scene, frame, QEvent::GraphicsSceneMouseMove, centre + QPointF(centre.y() - handle.y(), 0));
        // The gesture is sent event by event and not through drag, since the live angle can be
        // seen only between the move and the release. The frame has turned by then while the
        // picture has not.
        QCOMPARE(frame->rotation(), 90.0);
        QCOMPARE(picture->rotation(), 0.0);
        sendMouse(scene, frame, QEvent::GraphicsSceneMouseRelease, centre + QPointF(centre.y() - handle.y(), 0));
        QCOMPARE(frame->rotation(), 0.0);
        QCOMPARE(undoCount(), before);
    }
    {
        // GIF: corners keep the ratio too.
        FrameScene scene;
        auto *gif = new MediaProbe(QGraphicsItem::UserType + 111);
        gif->setGeometry(QRectF(10, 10, 180, 80));
        gif->drawFinish();
        scene.addNewItem(gif, false, true);
        scene.onSelectItemChanged({gif});
        // Here the factors lie far apart, 400 / 200 = 2 against 110 / 100 = 1.1, and the smaller
        // one is used again, so the result matches the video case.
        drag(scene, scene.current, QPointF(200, 100), QPointF(400, 110));
        QCOMPARE(gif->dataRect(), QRectF(11, 11, 198, 88));
    }
    {
        // Audio: only moving works.
        FrameScene scene;
        auto *audio = new MediaProbe(QGraphicsItem::UserType + 110);
        audio->setGeometry(QRectF(10, 10, 180, 80));
        audio->drawFinish();
        scene.addNewItem(audio, false, true);
        scene.onSelectItemChanged({audio});
        MultiSelectedRectItem *frame = scene.current;
        // Neither the corner nor the rotate handle may change the item, nor may a press on them
        // fall back to moving it. The frame therefore stays at (0, 0, 200, 100), and the fixed
        // coordinates of the last drag still hit its inside.
        drag(scene, frame, QPointF(200, 100), QPointF(260, 150));
        QCOMPARE(audio->dataRect(), QRectF(10, 10, 180, 80));
        const QPointF handle = frame->rotatePoint();
        drag(scene, frame, handle, handle + QPointF(80, 40));
        QCOMPARE(audio->rotation(), 0.0);
        drag(scene, frame, QPointF(100, 50), QPointF(110, 60));
        QCOMPARE(audio->dataRect(), QRectF(20, 20, 180, 80));
    }
}

// The centre is (0, 0) in each row and y grows downwards, so the handle at (0, -10) points up and
// clockwise angles are positive. The length of the pointer's arm doesn't matter, as the row with
// -25 shows. A half turn is +180, not -180, and an arm of zero length gives 0 where no direction
// exists.
void FrameTest::rotateAngle_data()
{
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QPointF>("handle");
    QTest::addColumn<double>("angle");
    const QPointF up(0, -10);
    QTest::newRow("quarter clockwise") << QPointF(10, 0) << up << 90.0;
    QTest::newRow("quarter anticlockwise") << QPointF(-25, 0) << up << -90.0;
    QTest::newRow("eighth clockwise") << QPointF(5, -5) << up << 45.0;
    QTest::newRow("half turn") << QPointF(0, 10) << up << 180.0;
    QTest::newRow("on the handle") << up << up << 0.0;
    QTest::newRow("pointer on the centre") << QPointF(0, 0) << up << 0.0;
    QTest::newRow("handle on the centre") << QPointF(10, 0) << QPointF(0, 0) << 0.0;
}

void FrameTest::rotateAngle()
{
    QFETCH(QPointF, pointer);
    QFETCH(QPointF, handle);
    QFETCH(double, angle);
    // The order of the arguments is centre, handle, pointer; swapping the last two would flip the
    // sign. The tolerance is absolute because some rows expect exactly 0.
    const double result = MultiSelectedRectItem::getRotateAngle(QPointF(0, 0), handle, pointer);
    QVERIFY2(std::abs(result - angle) < 1e-9, qPrintable(QString::number(result)));
}

void FrameTest::quarterTurnTurnsPiecesAboutTheFrame()
{
    FrameScene scene;
    ProbeItem *box = placeFinishedProbe(scene, QRectF(0, 0, 100, 40));
    // The stroke is a local object declared after the scene, so it is destroyed first, while the
    // scene still exists.
    PenPathGroupItem stroke;
    startStroke(stroke, scene, penStyle(4));
    QPainterPath line(QPointF(150, 20));
    line.lineTo(190, 20);
    PenPathItem *piece = stroke.addPathToScene(line);
    scene.addNewItem(piece, false, true);
    scene.onSelectItemChanged({box, piece});
    MultiSelectedRectItem *frame = scene.current;
    const QPointF centre = frame->frameRect().center();
    const QPointF handle = frame->rotatePoint();
    // The pointer ends as far to the right of the centre as the handle stood above it. It is
    // worked out from the frame because the pen width of the piece may take part in the frame's
    // size.
    const QPointF quarter = centre + QPointF(centre.y() - handle.y(), 0);
    drag(scene, frame, handle, quarter);

    QCOMPARE(box->rotation(), 90.0);
    // The turn has to reach the committed value as well as the one the item shows, so that a later
    // gesture starts from 90 and not from 0.
    QCOMPARE(box->committedRotation(), 90.0);
    // The piece turned about the frame's centre, not its own.
    QPainterPath turned;
    piece->getPath(&turned);
    // Read from the last call to the first, this moves the centre to the origin, turns and moves
    // back. A point at (dx, dy) from the centre ends at (-dy, dx), which is clockwise with y
    // downwards.
    const QPointF expectedStart = QTransform()
                                      .translate(centre.x(), centre.y())
                                      .rotate(90)
                                      .translate(-centre.x(), -centre.y())
                                      .map(QPointF(150, 20));
    QVERIFY((turned.elementAt(0) - expectedStart).manhattanLength() < 1e-6);
    // The items have taken over the angle, so the frame stands upright again and doesn't add it a
    // second time to the next gesture.
    QCOMPARE(frame->rotation(), 0.0);

    const QList<BaseRecord *> group = GroupCapture::newestGroup();
    QCOMPARE(group.size(), 2);
    for (int i = 0; i < 2; ++i) {
        auto *record = qobject_cast<RecodeShapeRotateData *>(group[i]);
        QVERIFY(record);
        QCOMPARE(record->itemId, i == 0 ? box->uid() : piece->uid());
        QCOMPARE(record->getRotateAngle(), 90.0);
        // Both records name the frame's centre, also for the box, so that undo and redo can turn
        // each item about the same point.
        QCOMPARE(record->getCenterPos(), centre);
    }
}

void FrameTest::tapLeavesNoUndoAndShowsTheFrame()
{
    FrameScene scene;
    ProbeItem *box = placeFinishedProbe(scene, QRectF(0, 0, 100, 40));
    scene.onSelectItemChanged({box});
    MultiSelectedRectItem *frame = scene.current;
    renderScene(scene, QRectF(-50, -50, 300, 300));
    QVERIFY(frame->toolProxy()->isVisible());

    // The frame's left edge (x = -10) in a picture of (-50, -50, 300, 300),
    // away from its handles.
    const QPoint leftEdge(40, 55);
    const QColor frameBlue(123, 187, 253);
    const int before = undoCount();
    // The three points start three different gestures: moving, scaling and turning. Press and
    // release share one position, so each gesture ends with no change and must leave neither an
    // undo step nor a shifted item.
    for (QPointF tap :
         {QPointF(50, 20), frame->actionPoint(MultiSelectedRectItem::ZoomRightBottom), frame->rotatePoint()}) {
        sendMouse(scene, frame, QEvent::GraphicsSceneMousePress, tap);
        // The bar goes away at the press already, before the pointer has moved, and the picture
        // taken in between shows that the frame's outline is not painted during a gesture.
        QVERIFY(!frame->toolProxy()->isVisible());
        QVERIFY(renderScene(scene, QRectF(-50, -50, 300, 300)).pixelColor(leftEdge) != frameBlue);
        sendMouse(scene, frame, QEvent::GraphicsSceneMouseRelease, tap);
        QCOMPARE(frame->action(), MultiSelectedRectItem::NoAction);
        // The frame paints again and brings its bar back.
        QCOMPARE(renderScene(scene, QRectF(-50, -50, 300, 300)).pixelColor(leftEdge), frameBlue);
        QVERIFY(frame->toolProxy()->isVisible());
    }
    QCOMPARE(undoCount(), before);
    QCOMPARE(box->dataRect(), QRectF(0, 0, 100, 40));
}

// Touches reach the frame as the scene hands them over: every point of the
// event, with its scene position.
void FrameTest::secondFingerIsIgnored()
{
    FrameScene scene;
    ProbeItem *box = placeFinishedProbe(scene, QRectF(100, 100, 200, 100));
    scene.onSelectItemChanged({box});
    MultiSelectedRectItem *frame = scene.current;
    QTouchDevice *device = QTest::createTouchDevice();
    // Both positions are filled in, since one left out would stay at (0, 0) and look like a jump
    // of the finger to whoever reads it.
    auto point = [](int id, Qt::TouchPointState state, QPointF at) {
        QTouchEvent::TouchPoint touch(id);
        touch.setState(state);
        touch.setScenePos(at);
        touch.setPos(at);
        return touch;
    };
    // The event carries the states of its points joined into one value as well. It is built from
    // the list, so the two can't disagree when a step mixes moved, pressed and released fingers.
    auto send = [&](QEvent::Type type, QList<QTouchEvent::TouchPoint> points) {
        Qt::TouchPointStates states;
        for (auto const &touch : points)
            states |= touch.state();
        QTouchEvent event(type, device, Qt::NoModifier, states, points);
        scene.sendEvent(frame, &event);
    };

    const int before = undoCount();
    // The first finger goes from x = 200 to 230. The second one travels (100, 80) meanwhile, far
    // more than the first, so a frame that followed it or averaged the two would end somewhere
    // else.
    send(QEvent::TouchBegin, {point(0, Qt::TouchPointPressed, {200, 150})});
    send(QEvent::TouchUpdate, {point(0, Qt::TouchPointMoved, {215, 150}), point(1, Qt::TouchPointPressed, {600, 500})});
    send(QEvent::TouchUpdate, {point(0, Qt::TouchPointMoved, {230, 150}), point(1, Qt::TouchPointMoved, {700, 580})});
    send(QEvent::TouchUpdate,
         {point(0, Qt::TouchPointStationary, {230, 150}), point(1, Qt::TouchPointReleased, {700, 580})});
    // The second finger was lifted inside an update. Its release must not commit the move, and the
    // count is taken before the first finger leaves to show that.
    QCOMPARE(undoCount(), before);
    send(QEvent::TouchEnd, {point(0, Qt::TouchPointReleased, {230, 150})});

    QCOMPARE(box->dataRect(), QRectF(130, 100, 200, 100));
    // The count comes before newestGroup, so that looking into the step cannot disturb it. One
    // gesture with two fingers has left one step.
    QCOMPARE(undoCount(), before + 1);
    const QList<BaseRecord *> group = GroupCapture::newestGroup();
    QCOMPARE(group.size(), 1);
    auto *move = qobject_cast<RecordShapeMoveData *>(group.first());
    QVERIFY(move);
}

// The results agree with handles set 45 degrees apart, clockwise from the top edge at 0, to which
// the rotation is added. Top-left counts as 315: upright it falls in the band from 290 to 339, and
// turned by 45 it reaches 360, the vertical cursor.
void FrameTest::cursorBands_data()
{
    QTest::addColumn<Action>("handle");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<Qt::CursorShape>("shape");
    QTest::newRow("top-right upright") << MultiSelectedRectItem::ZoomRightTop << 0 << Qt::SizeBDiagCursor;
    QTest::newRow("bottom-right upright") << MultiSelectedRectItem::ZoomRightBottom << 0 << Qt::SizeFDiagCursor;
    QTest::newRow("top-left upright") << MultiSelectedRectItem::ZoomLeftTop << 0 << Qt::SizeFDiagCursor;
    QTest::newRow("right edge upright") << MultiSelectedRectItem::ZoomRightCenter << 0 << Qt::SizeHorCursor;
    QTest::newRow("bottom edge upright") << MultiSelectedRectItem::ZoomBottomCenter << 0 << Qt::SizeVerCursor;
    QTest::newRow("top-left turned 45") << MultiSelectedRectItem::ZoomLeftTop << 45 << Qt::SizeVerCursor;
    // The pairs stand on both sides of each border between bands. Angles outside a full turn are
    // brought back first: -90 counts as 270, 725 as 5 and -400 as 320.
    const std::pair<int, Qt::CursorShape> bands[] = {
        {19, Qt::SizeVerCursor},  {20, Qt::SizeBDiagCursor},  {70, Qt::SizeBDiagCursor},  {71, Qt::SizeHorCursor},
        {109, Qt::SizeHorCursor}, {110, Qt::SizeFDiagCursor}, {160, Qt::SizeFDiagCursor}, {161, Qt::SizeVerCursor},
        {199, Qt::SizeVerCursor}, {200, Qt::SizeBDiagCursor}, {250, Qt::SizeBDiagCursor}, {251, Qt::SizeHorCursor},
        {289, Qt::SizeHorCursor}, {290, Qt::SizeFDiagCursor}, {339, Qt::SizeFDiagCursor}, {340, Qt::SizeVerCursor},
        {360, Qt::SizeVerCursor}, {-90, Qt::SizeHorCursor},   {725, Qt::SizeVerCursor},   {-400, Qt::SizeFDiagCursor}};
    for (auto const &[angle, shape] : bands)
        QTest::addRow("top edge at %d", angle) << MultiSelectedRectItem::ZoomTopCenter << angle << shape;
}

void FrameTest::cursorBands()
{
    QFETCH(Action, handle);
    QFETCH(int, rotation);
    QFETCH(Qt::CursorShape, shape);
    // The call needs no frame and no scene, as the cursor follows from the handle and the angle
    // alone.
    QCOMPARE(MultiSelectedRectItem::updateCursor(handle, rotation).shape(), shape);
}

void FrameTest::hoverCursors()
{
    FrameScene scene;
    ProbeItem *box = placeFinishedProbe(scene, QRectF(0, 0, 200, 100));
    scene.onSelectItemChanged({box});
    MultiSelectedRectItem *frame = scene.current;
    // The hover event is delivered at once, so the cursor read on return is the one the frame has
    // just chosen for that point.
    auto hoverAt = [&](QPointF p) {
        QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
        event.setScenePos(p);
        event.setPos(p);
        scene.sendEvent(frame, &event);
        return frame->cursor();
    };
    // The point lies 3 off the handle in both directions, so a handle answers around its centre
    // and not just on it. The rotate handle is tried 4 below its centre for the same reason.
    QCOMPARE(hoverAt(frame->actionPoint(MultiSelectedRectItem::ZoomRightTop) + QPointF(3, 3)).shape(),
             Qt::SizeBDiagCursor);
    QCOMPARE(hoverAt(frame->actionPoint(MultiSelectedRectItem::ZoomRightCenter)).shape(), Qt::SizeHorCursor);
    const QCursor rotate = hoverAt(frame->rotatePoint() + QPointF(0, 4));
    QCOMPARE(rotate.shape(), Qt::BitmapCursor);
    QVERIFY(!rotate.pixmap().isNull());
    // The hot spot has to be the middle of the picture, or the pointer would seem to stand beside
    // the handle. The halves are whole numbers, rounded down as in the code that is compared.
    QCOMPARE(rotate.hotSpot(), QPoint(rotate.pixmap().width() / 2, rotate.pixmap().height() / 2));
    const QCursor inside = hoverAt(QPointF(100, 50));
    QCOMPARE(inside.shape(), commonToolkit::moveCursor().shape());
    // Two cursors made from pictures share one shape value, so the shape alone could not tell the
    // move cursor from the rotate cursor; the pixels are compared too.
    QCOMPARE(inside.pixmap().toImage(), commonToolkit::moveCursor().pixmap().toImage());
}

void FrameTest::frameStaysAboveNewItems()
{
    FrameScene scene;
    scene.setNextZ(12000);
    ProbeItem *box = placeFinishedProbe(scene, QRectF(0, 0, 200, 100));
    scene.onSelectItemChanged({box});
    MultiSelectedRectItem *frame = scene.current;
    // The bar gets its place when the frame is painted, so this has to come before its position is
    // used further down.
    renderScene(scene, QRectF(-50, -50, 400, 400));
    // A page that has gone past a few thousand strokes keeps adding items.
    ProbeItem *later = placeFinishedProbe(scene, QRectF(50, 20, 100, 200));
    QVERIFY(later->zValue() > 12000);
    QVERIFY(frame->zValue() > later->zValue());
    const QPointF onBar = frame->toolProxy()->mapToScene(frame->toolProxy()->boundingRect().center());
    // This guards the check that follows: if the later item did not reach under the bar, the bar
    // would come out on top without having to win. The item reaches down to y = 220, while the bar
    // starts at 130.
    QVERIFY(later->contains(onBar));
    QGraphicsItem *top = scene.items(onBar, Qt::IntersectsItemShape, Qt::DescendingOrder).first();
    QCOMPARE(top, static_cast<QGraphicsItem *>(frame->toolProxy()));
}

TAVLO_TEST_CLASS(FrameTest);
#include "tst_frame.moc"
