/*
 * Turns mouse and touch positions into strokes on the scene. A press creates a stroke in the
 * current pen style, adds it to the scene and records it, by point id for touch and in its own
 * pointer for the mouse. Moves pass through the point queue, which calls back into updatePos at
 * its own pace. A release, the end of a touch, Start, Finish and Clear all lead to finishDrawFun,
 * which empties the queue and the records and hands each stroke over to the scene as finished.
 */
#include "input/PathOperModel.h"

#include "input/InputConstants.h"
#include "input/OperationPositions.h"
#include "input/OperationScene.h"
#include "input/UIManager.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"

#include <QLineF>
#include <QMouseEvent>
#include <QTouchEvent>

using OperationPositions::mouseScenePos;
using OperationPositions::touchScenePos;

namespace {

// Cuts toward zero, so 10.9 becomes 10 and -0.5 becomes 0.
QPointF truncated(QPointF const &pos)
{
    return QPointF(int(pos.x()), int(pos.y()));
}

// A list of derived pointers does not convert to a list of base pointers, so the pointers are
// copied one by one; the pieces themselves stay where they are.
template <typename Piece> QList<BaseGraphicsItem *> asItems(QList<Piece *> const &pieces)
{
    QList<BaseGraphicsItem *> items;
    items.reserve(pieces.size());
    for (Piece *piece : pieces)
        items.append(piece);
    return items;
}

} // namespace

PathOperModel::PathOperModel()
    : BaseOperation(UOT_Path)
    , m_points([this](BaseGraphicsItem *stroke, QPointF const &pos) { updatePos(stroke, pos); })
{
}

void PathOperModel::Start()
{
    finishDrawFun();
}

void PathOperModel::Finish()
{
    finishDrawFun();
}

void PathOperModel::Clear()
{
    finishDrawFun();
}

QList<BaseGraphicsItem *> PathOperModel::strokesInProgress() const
{
    // Touch strokes come in the hash's order, not in the order the fingers went down, and
    // finishDrawFun ends them in that same order.
    QList<BaseGraphicsItem *> strokes = m_pathItems.values();
    if (m_mouseStroke)
        strokes.append(m_mouseStroke);
    return strokes;
}

BaseGraphicsItem *PathOperModel::initDrawItem()
{
    if (!m_scene)
        return nullptr;
    // Read anew for each stroke, so a change of pen shows from the next stroke on.
    m_penStyle = UIManager::GetInstance()->penStyle;
    if (m_penStyle.penKind == PenKind::Pattern) {
        auto *stroke = new PenTuAnPathGroupItem;
        stroke->setStyle(m_penStyle);
        stroke->setScene(m_scene);
        stroke->setHiddenWhileWritten(m_hiddenWhileWritten);
        return stroke;
    }
    auto *stroke = new PenPathGroupItem;
    stroke->setStyle(m_penStyle);
    stroke->setScene(m_scene);
    stroke->setHiddenWhileWritten(m_hiddenWhileWritten);
    return stroke;
}

BaseGraphicsItem *PathOperModel::beginStroke(QPointF const &pos)
{
    BaseGraphicsItem *stroke = initDrawItem();
    if (!stroke)
        return nullptr;
    stroke->setZValue(m_scene->getNewZValue());
    m_scene->addNewItem(stroke, false, false);
    stroke->setDataList({pos});
    return stroke;
}

void PathOperModel::pressPrivate(int id, QPointF const &pos)
{
    // A repeated press for a finger that is already drawing keeps its stroke; inserting again
    // would lose the pointer to the first one, which would then never be finished.
    if (m_pathItems.contains(id))
        return;
    if (BaseGraphicsItem *stroke = beginStroke(pos))
        m_pathItems.insert(id, stroke);
}

void PathOperModel::updatePos(BaseGraphicsItem *stroke, QPointF const &pos)
{
    if (auto *tapering = dynamic_cast<PenPathGroupItem *>(stroke))
        tapering->addPnt(pos);
    else if (auto *pattern = dynamic_cast<PenTuAnPathGroupItem *>(stroke))
        pattern->addPnt(pos);
}

void PathOperModel::finishDrawFun()
{
    // Must come first: waiting positions belong to these strokes, and any left in the queue would
    // be fed to them after they had ended.
    m_points.flush();
    const QList<BaseGraphicsItem *> strokes = strokesInProgress();
    // The loop works on a copy and the records are emptied before it, so a nested call finds
    // nothing to end twice. The loop uses m_scene unchecked, as no stroke begins without a scene;
    // it has to stay set until the strokes have ended.
    m_pathItems.clear();
    m_mouseStroke = nullptr;
    m_mousePressed = false;
    for (BaseGraphicsItem *stroke : strokes) {
        if (auto *tapering = dynamic_cast<PenPathGroupItem *>(stroke)) {
            // Comes before the piece list is read, so the scene gets the list as this call leaves
            // it.
            tapering->finishGrowing();
            tapering->setHiddenWhileWritten(false);
            m_scene->addPenPathItems(asItems(tapering->getPenPathItemList()), true, false);
        } else if (auto *pattern = dynamic_cast<PenTuAnPathGroupItem *>(stroke)) {
            pattern->setHiddenWhileWritten(false);
            m_scene->addPenPathItems(asItems(pattern->getPenTuAnPathItemList()), true, false);
        } else
            m_scene->addNewItem(stroke, true, false);
    }
}

void PathOperModel::setTouchUpdateStartDraw(QTouchEvent *event)
{
    m_touchActive = true;
    for (QTouchEvent::TouchPoint const &point : event->touchPoints())
        pressPrivate(point.id(), touchScenePos(m_view, point.pos()));
}

void PathOperModel::mousePressEvent(QMouseEvent *event)
{
    if (!event || !m_scene)
        return;
    m_mousePressed = true;
    if (!m_mouseStroke)
        m_mouseStroke = beginStroke(mouseScenePos(m_view, event));
}

void PathOperModel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_mousePressed && m_mouseStroke)
        m_points.add(m_mouseStroke, mouseScenePos(m_view, event));
}

void PathOperModel::mouseReleaseEvent(QMouseEvent *)
{
    if (m_mousePressed)
        finishDrawFun();
}

void PathOperModel::touchBegine(QTouchEvent *event)
{
    m_touchActive = true;
    touchPrivate(event);
}

void PathOperModel::touchUpdate(QTouchEvent *event)
{
    // finishDrawFun leaves this flag set. After a switch in mid-touch, moves still get through,
    // but find no stroke in m_pathItems and add nothing.
    if (m_touchActive)
        touchPrivate(event);
}

void PathOperModel::touchPrivate(QTouchEvent *event)
{
    for (QTouchEvent::TouchPoint const &point : event->touchPoints()) {
        if (point.state() == Qt::TouchPointPressed) {
            pressPrivate(point.id(), touchScenePos(m_view, point.pos()));
        } else if (point.state() == Qt::TouchPointMoved) {
            // A finger that barely moved adds no point this time; the others still do.
            const QLineF step(truncated(point.lastPos()), truncated(point.pos()));
            // Measured in whole view pixels: from x 10.9 to 12.1 counts as 10 to 12, a step of 2
            // that adds a point; from 10.0 to 11.9 counts as 1 and is skipped.
            if (step.length() < InputConstants::MinPenStep)
                continue;
            if (BaseGraphicsItem *stroke = m_pathItems.value(point.id()))
                m_points.add(stroke, touchScenePos(m_view, point.pos()));
        }
    }
}

void PathOperModel::touchEnd(QTouchEvent *)
{
    if (!m_touchActive)
        return;
    m_touchActive = false;
    finishDrawFun();
}
