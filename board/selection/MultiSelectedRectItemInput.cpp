// The frame's gestures: press, live steps and release by mouse or touch, and
// the move, scale and rotate transforms with their undo records.
#include "selection/MultiSelectedRectItem.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/BoardSceneInterface.h"
#include "geometry/TransformAbout.h"
#include "selection/SelectionFrameSizes.h"
#include "undo/RecordManager.h"
#include "undo/RecordToolkit.h"
#include "widgets/ItemTool.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QTouchEvent>

#include <algorithm>

using namespace SelectionFrameSizes;

namespace {

// The first handle in reach wins, so the order matters where handles lie close together on a small
// frame: corners come before sides, and the rotate handle last.
constexpr MultiSelectedRectItem::ItemAction PressOrder[] = {
    MultiSelectedRectItem::ZoomLeftTop,    MultiSelectedRectItem::ZoomRightTop,
    MultiSelectedRectItem::ZoomLeftBottom, MultiSelectedRectItem::ZoomRightBottom,
    MultiSelectedRectItem::ZoomLeftCenter, MultiSelectedRectItem::ZoomRightCenter,
    MultiSelectedRectItem::ZoomTopCenter,  MultiSelectedRectItem::ZoomBottomCenter,
    MultiSelectedRectItem::Rotate};

// Strokes are told apart because rotateItems turns them about the frame's centre, while other
// items get only an angle.
bool isStrokePiece(BaseGraphicsItem *item)
{
    return item->type() == BoardItemType::PenPath || item->type() == BoardItemType::PenTuAnPath;
}

} // namespace

// Mouse and touch both end in pressEvent, moveEvent and releaseEvent. Points are scene positions
// minus pos(), not mapFromScene(), so they stay in unrotated axes while a rotate gesture turns the
// frame.
bool MultiSelectedRectItem::sceneEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress: {
        const QPointF p = static_cast<QGraphicsSceneMouseEvent *>(event)->scenePos() - pos();
        qDebug() << "SelectedRectItem::sceneEvent MouseButtonPress " << p;
        // Set before pressEvent and left alone while moving, since Move offsets are measured from
        // it.
        m_lastPoint = p;
        pressEvent(p);
        return true;
    }
    case QEvent::GraphicsSceneMouseMove:
        moveEvent(static_cast<QGraphicsSceneMouseEvent *>(event)->scenePos() - pos());
        return true;
    case QEvent::GraphicsSceneMouseRelease: {
        auto *mouse = static_cast<QGraphicsSceneMouseEvent *>(event);
        qDebug() << "SelectedRectItem::sceneEvent MouseRelease pos:" << mouse->pos();
        releaseEvent(mouse->scenePos() - pos());
        return true;
    }
    case QEvent::TouchBegin: {
        qDebug() << "SelectedRectItem::sceneEvent TouchBegin";
        auto *touch = static_cast<QTouchEvent *>(event);
        // Qt sends the later updates and the end of a touch only to an item that accepted its
        // begin.
        event->accept();
        if (touch->touchPoints().isEmpty())
            return true;
        const QTouchEvent::TouchPoint &first = touch->touchPoints().first();
        // One finger drives the gesture; updates and releases of other ids are ignored below.
        m_touchId = first.id();
        m_lastPoint = first.scenePos() - pos();
        pressEvent(m_lastPoint);
        return true;
    }
    case QEvent::TouchUpdate: {
        const QList<QTouchEvent::TouchPoint> points = static_cast<QTouchEvent *>(event)->touchPoints();
        for (QTouchEvent::TouchPoint const &point : points) {
            if (point.id() == m_touchId)
                moveEvent(point.scenePos() - pos());
        }
        event->accept();
        return true;
    }
    case QEvent::TouchEnd: {
        const QList<QTouchEvent::TouchPoint> points = static_cast<QTouchEvent *>(event)->touchPoints();
        event->accept();
        for (QTouchEvent::TouchPoint const &point : points) {
            if (point.id() == m_touchId) {
                releaseEvent(point.scenePos() - pos());
                break;
            }
        }
        return true;
    }
    default:
        return QGraphicsItem::sceneEvent(event);
    }
}

void MultiSelectedRectItem::cloneDragPress(QGraphicsSceneMouseEvent *event)
{
    m_lastPoint = event->scenePos() - pos();
    // pressEvent resets the action and may pick a handle, so Move has to be forced after it.
    pressEvent(m_lastPoint);
    // The press lies on an item: it always moves the selection.
    m_action = Move;
}

void MultiSelectedRectItem::cloneDragMove(QGraphicsSceneMouseEvent *event)
{
    moveEvent(event->scenePos() - pos());
}

void MultiSelectedRectItem::cloneDragRelease(QGraphicsSceneMouseEvent *event)
{
    releaseEvent(event->scenePos() - pos());
}

// Chooses the action for the whole gesture and stores the starting values that the later steps
// measure against.
void MultiSelectedRectItem::pressEvent(QPointF const &point)
{
    hideToolPanel(true);
    m_action = NoAction;
    const int reach = sized(HandleReach);
    for (ItemAction handle : PressOrder) {
        const auto found = m_actionPoints.constFind(handle);
        // The reach is a circle around the handle, its edge included. Handles absent from
        // m_actionPoints are skipped.
        if (found == m_actionPoints.constEnd() || QLineF(*found, point).length() > reach)
            continue;
        m_action = handle;
        break;
    }
    switch (m_action) {
    case ZoomLeftCenter:
        qDebug() << "------------------------ZoomLeftCenter";
        break;
    case ZoomRightCenter:
        qDebug() << "------------------------ZoomRightCenter";
        break;
    case ZoomTopCenter:
        qDebug() << "------------------------ZoomTopCenter";
        break;
    case ZoomBottomCenter:
        qDebug() << "------------------------ZoomBottomCenter";
        break;
    case Rotate:
        // Kept for the whole gesture, because live steps and the undo records must turn about the
        // same point.
        m_rotateCenter = m_frameRect.center();
        break;
    case NoAction:
        // Tested only when no handle was hit, so a handle lying inside the frame still wins over
        // moving.
        if (m_frameRect.contains(point))
            m_action = Move;
        break;
    default:
        break;
    }
    // Scale factors are taken against this copy, so they are totals since the press and do not
    // multiply from step to step.
    m_pressRect = m_frameRect;
    // A handle can be drawn away from its true place on the frame. With the corner at (0, 0) and
    // its handle at (0, 30) the shift is (0, -30), so pressing the handle does not make the frame
    // jump. The range test needs the zoom actions to lie together in ItemAction.
    m_handleShift = m_action >= ZoomLeftTop && m_action <= ZoomRightCenter
                        ? frameHandle(m_action) - m_actionPoints.value(m_action)
                        : QPointF();
    // Neutral values, which releaseEvent uses if no scaling step stored others, as with audio in
    // the selection.
    m_scaleX = m_scaleY = 1.0;
    m_scaleCenter = m_frameRect.center();
}

// Applies one live step without undo records; releaseEvent repeats the final state with them.
void MultiSelectedRectItem::moveEvent(QPointF const &point)
{
    if (m_hasVideo || m_hasGif)
        m_keepRatio = true;
    if (m_action == NoAction)
        return;
    // The first step marks the gesture as a drag. Without this mark releaseEvent treats it as a
    // tap and changes nothing.
    if (!m_moved) {
        m_moved = true;
        if (QGraphicsScene *s = scene())
            s->update(mapRectToScene(boundingRect()));
    }
    const QPointF c = m_pressRect.center();
    // Scaling compares the pointer with an upright rectangle, so the frame's rotation is undone
    // first. Move and Rotate use the raw point.
    const QPointF q = BoardGeometry::rotationAbout(-rotation(), c).map(point);

    if (m_action == Move) {
        // The whole offset since the press, not since the last event: a press at x 100 followed by
        // moves to 110 and 130 gives 10, then 30.
        const QPointF d = point - m_lastPoint;
        if (m_itemTool && m_itemTool->isClone())
            cloneItems(d.x(), d.y());
        else
            moveItems(d.x(), d.y(), false);
        update();
        return;
    }
    // A selection with audio can only be moved; scaling and rotating stop here.
    if (m_hasAudio)
        return;
    if (m_action == Rotate) {
        const double angle = getRotateAngle(c, m_rotatePoint, point);
        qDebug() << "-------Rotate-------" << angle << "  mousePos " << point;
        // Without this origin the frame would turn about its own (0, 0) instead of its centre.
        setTransformOriginPoint(c);
        setRotation(angle);
        rotateItems(angle, false);
        m_lastPoint = point;
        updateScalePoint();
        update();
        return;
    }
    // The shift carries the pointer from the drawn handle to the frame's real corner or side.
    scaleStep(q + m_handleShift);
    update();
}

// Turns the pointer position into factors, new extent over extent at the press, and holds the
// opposite corner or side fixed. Dragging the right side of a frame from 0 to 200 out to 300 gives
// 300 / 200 = 1.5 about x 0.
void MultiSelectedRectItem::scaleStep(QPointF const &q)
{
    const QRectF &r = m_pressRect;
    const double m = sized(MinimumExtent);
    // A pointer dragged past the fixed side gives a negative extent; raising it to the minimum
    // keeps the factor positive, so items are never mirrored.
    auto atLeast = [m](double extent) { return extent <= m ? m : extent; };
    double sx = 1.0;
    double sy = 1.0;
    QPointF fixed;
    switch (m_action) {
    case ZoomLeftTop:
    case ZoomRightTop:
    case ZoomLeftBottom:
    case ZoomRightBottom: {
        const bool left = m_action == ZoomLeftTop || m_action == ZoomLeftBottom;
        const bool top = m_action == ZoomLeftTop || m_action == ZoomRightTop;
        // For a 200 by 100 frame at the origin, the bottom right corner dragged to (300, 120)
        // gives 1.5 and 1.2; with the ratio kept, both become 1.2.
        const double width = atLeast(left ? r.right() - q.x() : q.x() - r.left());
        const double height = atLeast(top ? r.bottom() - q.y() : q.y() - r.top());
        fixed = QPointF(left ? r.right() : r.left(), top ? r.bottom() : r.top());
        sx = width / r.width();
        sy = height / r.height();
        if (m_keepRatio)
            sx = sy = std::min(sx, sy);
        if (sx == 1.0 && sy == 1.0)
            return;
        if (m_action == ZoomRightBottom)
            qDebug() << " scale Center " << fixed;
        break;
    }
    case ZoomRightCenter:
    case ZoomLeftCenter:
    case ZoomTopCenter:
    case ZoomBottomCenter:
        // A side handle stretches one axis, which would distort a video, so it has no effect
        // there.
        if (m_hasVideo)
            return;
        if (m_action == ZoomRightCenter) {
            sx = atLeast(q.x() - r.left()) / r.width();
            fixed = QPointF(r.left(), r.center().y());
        } else if (m_action == ZoomLeftCenter) {
            sx = atLeast(r.right() - q.x()) / r.width();
            fixed = QPointF(r.right(), r.center().y());
        } else if (m_action == ZoomTopCenter) {
            sy = atLeast(r.bottom() - q.y()) / r.height();
            fixed = QPointF(r.center().x(), r.bottom());
        } else {
            sy = atLeast(q.y() - r.top()) / r.height();
            fixed = QPointF(r.center().x(), r.top());
        }
        break;
    default:
        return;
    }
    // Kept for releaseEvent, which scales by the last stored step and not by the release point.
    m_scaleX = sx;
    m_scaleY = sy;
    m_scaleCenter = fixed;
    scaleItems(sx, sy, fixed, false);
}

void MultiSelectedRectItem::releaseEvent(QPointF const &point)
{
    if (m_moved) {
        if (m_action == Move) {
            const QPointF d = point - m_lastPoint;
            if (m_itemTool && m_itemTool->isClone()) {
                // Copies are finished here without moveItems, so no move records are made for
                // them. Clearing the list drops the pointers, not the copies.
                for (BaseGraphicsItem *copy : qAsConst(m_cloneItems))
                    copy->move(d.x(), d.y(), true);
                m_cloneItems.clear();
            } else {
                moveItems(d.x(), d.y(), true);
            }
        } else if (m_action >= ZoomLeftTop && m_action <= ZoomRightCenter) {
            scaleItems(m_scaleX, m_scaleY, m_scaleCenter, true);
        } else if (m_action == Rotate) {
            // The final angle is held only in the frame's rotation, so it must be read before the
            // reset. The frame is then upright again and is fitted anew to the turned items.
            rotateItems(rotation(), true);
            setRotation(0);
            updateSelectRect();
        }
    }
    // A tap ends here too: back to idle, so the frame and its bar show again.
    m_action = NoAction;
    // pressEvent does not clear this flag, so it has to be cleared here or the next tap would
    // count as a drag.
    m_moved = false;
    update();
}

// Hands over all records of a gesture in one call; an empty selection adds nothing.
void MultiSelectedRectItem::addRecords(QList<BaseRecord *> const &records)
{
    if (!records.isEmpty())
        RecordManager::GetInstance()->AddMultiRecord(records);
}

void MultiSelectedRectItem::moveItems(double dx, double dy, bool isRecord)
{
    QList<BaseRecord *> records;
    // Only the records need the page, so live steps do not look it up.
    const QString page = isRecord ? pageId() : QString();
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        item->move(dx, dy, isRecord);
        if (isRecord)
            records.append(RecordToolkit::CreateMoveRecord(page, item->uid(), dx, dy));
    }
    if (isRecord)
        addRecords(records);
    updateSelectRect();
    repaintScene();
}

// Every item gets the same factors and fixed point, and its record holds the same values.
void MultiSelectedRectItem::scaleItems(double sx, double sy, QPointF const &center, bool isRecord)
{
    QList<BaseRecord *> records;
    const QString page = isRecord ? pageId() : QString();
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        item->scale(sx, sy, center, isRecord);
        if (isRecord)
            records.append(RecordToolkit::CreateScaleRecord(page, item->uid(), sx, sy, center));
    }
    if (isRecord)
        addRecords(records);
    updateSelectRect();
    repaintScene();
}

void MultiSelectedRectItem::rotateItems(double angle, bool isRecord)
{
    // Returns before any record is made, so such a selection leaves no rotation to undo.
    if (m_hasVideo || m_hasAudio)
        return;
    QList<BaseRecord *> records;
    const QString page = isRecord ? pageId() : QString();
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        if (isStrokePiece(item))
            item->rotate(angle, m_rotateCenter, isRecord);
        else
            item->setCenterRotate(angle, isRecord);
        if (isRecord) {
            qDebug() << "item===" << item->type();
            records.append(RecordToolkit::CreateRoatetRecord(page, item->uid(), angle, m_rotateCenter));
        }
    }
    if (isRecord)
        addRecords(records);
    // Unlike moving and scaling, this does not refit the frame: during the gesture the frame
    // itself is turned, and releaseEvent refits it afterwards.
    repaintScene();
}

double MultiSelectedRectItem::getRotateAngle(QPointF center, QPointF from, QPointF to)
{
    return BoardGeometry::turnAngle(center, from, to);
}
