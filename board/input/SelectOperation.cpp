/*
 * Stretches a dashed band from the press to the current position and turns what it touches into a
 * selection when the gesture ends. Mouse and touch share startBand, stretchBand and
 * selectSceneItem, but treat a gesture without a drag differently: a click selects what lies under
 * it, a tap clears the selection. The band item is made on first use, then hidden and shown again
 * for later gestures. Results leave through the onSelectItemChanged signal, except for a tap,
 * which calls the scene directly.
 */
#include "input/SelectOperation.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/GraphicsItemTypes.h"
#include "input/InputConstants.h"
#include "input/OperationPositions.h"
#include "input/OperationScene.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenStrokeNode.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"

#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPen>
#include <QSet>
#include <QTouchEvent>

#include <algorithm>

using OperationPositions::mouseScenePos;
using OperationPositions::touchScenePos;

namespace {

QPoint truncated(QPointF const &pos)
{
    return QPoint(int(pos.x()), int(pos.y()));
}

// The band and what the selection walk passes over.
bool isSelectionCandidate(QGraphicsItem const *item)
{
    // The comparison relies on the numeric order of the type values: whatever is at or below
    // SelectionFrame is passed over. Stroke groups are left out because the walk reaches strokes
    // through their pieces.
    const int type = item->type();
    return type > BoardItemType::SelectionFrame && type != BoardItemType::PenPathGroup &&
           type != BoardItemType::PenTuAnPathGroup && type != BoardItemType::TeachingTool;
}

// QRect's right and bottom edges are inclusive, hence the + 1: edges 10 and 14 give a width of 5,
// and a band that is still a single point gives 1 x 1 instead of an empty rectangle.
QRectF itemRect(QRect const &band)
{
    return QRectF(band.left(), band.top(), band.right() - band.left() + 1, band.bottom() - band.top() + 1);
}

} // namespace

SelectOperation::SelectOperation()
    : BaseOperation(UOT_Select)
{
}

void SelectOperation::Start()
{
    // The band item outlives a gesture, so it takes a new stacking value each time the tool
    // starts.
    if (m_selectRectItem && m_scene)
        m_selectRectItem->setZValue(m_scene->getNewZValue());
}

void SelectOperation::Finish()
{
    // With both flags cleared, moves still to come from a gesture in progress no longer stretch
    // the band.
    m_mousePressed = false;
    m_touchActive = false;
    hideSelectItem();
    emit onSelectItemChanged({});
}

void SelectOperation::Clear()
{
    // Only forgets the item, without hiding or deleting it; the next startBand creates another.
    m_selectRectItem = nullptr;
    m_mousePressed = false;
    m_touchActive = false;
}

void SelectOperation::startBand(QPointF const &scenePos)
{
    m_pressPoint = truncated(scenePos);
    // Set before initSelectRectItem, which takes the band's geometry from it.
    m_selectRect = QRect(m_pressPoint, m_pressPoint);
    initSelectRectItem();
}

void SelectOperation::stretchBand(QPointF const &scenePos)
{
    // The press point stays a corner whichever way the drag goes. Pressed at (100, 100) and moved
    // to (70.5, 130.2), dx is -29 and dy is 30, so the band runs from 71 to 100 across and from
    // 100 to 130 down.
    const int dx = int(scenePos.x() - m_pressPoint.x());
    const int dy = int(scenePos.y() - m_pressPoint.y());
    m_selectRect.setCoords(m_pressPoint.x() + std::min(dx, 0), m_pressPoint.y() + std::min(dy, 0),
                           m_pressPoint.x() + std::max(dx, 0), m_pressPoint.y() + std::max(dy, 0));
    if (m_selectRectItem)
        m_selectRectItem->setRect(itemRect(m_selectRect));
}

void SelectOperation::initSelectRectItem()
{
    if (m_selectRectItem) {
        m_selectRectItem->setVisible(true);
        m_selectRectItem->setPos(0, 0);
        m_selectRectItem->setRect(itemRect(m_selectRect));
        return;
    }
    if (!m_scene)
        return;
    m_selectRectItem = new QGraphicsRectItem;
    m_selectRectItem->setZValue(m_scene->getNewZValue());
    QPen pen(QBrush(InputConstants::bandColor()), InputConstants::BandPenWidth, Qt::DashLine, Qt::RoundCap,
             Qt::RoundJoin);
    m_selectRectItem->setPen(pen);
    m_selectRectItem->setRect(itemRect(m_selectRect));
    m_selectRectItem->setPos(0, 0);
    m_scene->addItem(m_selectRectItem);
    m_scene->update();
}

void SelectOperation::hideSelectItem()
{
    if (m_selectRectItem)
        m_selectRectItem->hide();
}

bool SelectOperation::IsPressInItem(int, int)
{
    return false;
}

bool SelectOperation::isInSelectRect(QPointF const &)
{
    return false;
}

bool SelectOperation::pressStartsBand(QPointF const &scenePos)
{
    // The answer is kept because the move, release and touch handlers test it later, so each press
    // has to come through here to refresh it.
    m_pressInSelectRect = isInSelectRect(scenePos);
    if (m_pressInSelectRect)
        return false;
    const QPoint at = truncated(scenePos);
    return !IsPressInItem(at.x(), at.y());
}

void SelectOperation::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF scenePos = mouseScenePos(m_view, event);
    if (!pressStartsBand(scenePos))
        return;
    m_mousePressed = true;
    startBand(scenePos);
}

void SelectOperation::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_mousePressed || m_pressInSelectRect)
        return;
    stretchBand(mouseScenePos(m_view, event));
    if (m_scene)
        m_scene->update();
}

void SelectOperation::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_mousePressed || m_pressInSelectRect)
        return;
    m_mousePressed = false;
    hideSelectItem();
    if (m_scene)
        m_scene->update();
    // A click selects what lies under a 2 x 2 square.
    if (m_selectRect.right() - m_selectRect.left() < 1)
        m_selectRect.setRight(m_selectRect.left() + 1);
    // Each side is widened on its own, so a flat drag keeps its length. A click at (50, 60) ends
    // up with edges 50 to 51 and 60 to 61, which itemRect turns into 2 x 2.
    if (m_selectRect.bottom() - m_selectRect.top() < 1)
        m_selectRect.setBottom(m_selectRect.top() + 1);
    selectSceneItem();
    hideSelectItem();
}

void SelectOperation::touchBegine(QTouchEvent *event)
{
    if (event->touchPoints().isEmpty())
        return;
    if (!pressStartsBand(touchScenePos(m_view, event->touchPoints().first().pos())))
        return;
    m_touchActive = true;
    // Stored before touchUpdate runs, since that only follows the point with this id and starts
    // the band when it finds it pressed. Other fingers are ignored.
    m_touchId = event->touchPoints().first().id();
    touchUpdate(event);
}

void SelectOperation::touchUpdate(QTouchEvent *event)
{
    if (!m_touchActive || m_pressInSelectRect)
        return;
    for (QTouchEvent::TouchPoint const &point : event->touchPoints()) {
        if (point.id() != m_touchId)
            continue;
        if (point.state() == Qt::TouchPointPressed)
            startBand(touchScenePos(m_view, point.pos()));
        else if (point.state() == Qt::TouchPointMoved)
            stretchBand(touchScenePos(m_view, point.pos()));
    }
}

// Both spans must exceed 1 to select: 50 to 52 by 60 to 62 does, while a long flat drag of 50 to
// 200 by 60 to 61 clears the selection like a tap.
void SelectOperation::touchEnd(QTouchEvent *)
{
    if (m_pressInSelectRect)
        return;
    hideSelectItem();
    if (m_scene)
        m_scene->update();
    // A tap (2 px or less either way) clears the selection.
    if (m_selectRect.right() - m_selectRect.left() > 1 && m_selectRect.bottom() - m_selectRect.top() > 1)
        selectSceneItem();
    else if (m_scene)
        m_scene->onSelectItemChanged({});
}

void SelectOperation::selectSceneItem()
{
    if (!m_scene)
        return;
    QPainterPath band;
    band.addRect(itemRect(m_selectRect));
    // Touching an item's shape is enough; it need not lie wholly inside the band. The topmost
    // items come first, and the result keeps that order for items taken directly.
    const QList<QGraphicsItem *> touched = m_scene->items(band, Qt::IntersectsItemShape, Qt::DescendingOrder);

    QList<BaseGraphicsItem *> result;
    QSet<BaseGraphicsItem *> taken;
    QList<PenPathGroupItem *> strokes;
    QList<PenTuAnPathGroupItem *> patternStrokes;
    // Adds an item once and returns true only that first time. An item can be met twice, directly
    // in the walk and again through its stroke's list.
    auto take = [&](BaseGraphicsItem *item) {
        if (!taken.contains(item)) {
            taken.insert(item);
            result.append(item);
            return true;
        }
        return false;
    };

    for (QGraphicsItem *item : touched) {
        if (!isSelectionCandidate(item))
            continue;
        // Touching one piece is enough to note its stroke, whose listed pieces are gathered after
        // the walk, including those outside the band.
        if (item->type() == BoardItemType::PenPath) {
            PenPathGroupItem *stroke = static_cast<PenPathItem *>(item)->groupItem;
            if (stroke && !strokes.contains(stroke))
                strokes.append(stroke);
        } else if (item->type() == BoardItemType::PenTuAnPath) {
            PenTuAnPathGroupItem *stroke = static_cast<PenTuAnPathItem *>(item)->groupItem;
            if (stroke && !patternStrokes.contains(stroke))
                patternStrokes.append(stroke);
        }
        // Items taken here are also marked selected on the graphics item; pieces taken through
        // their stroke below only go into the result.
        if (PenStrokeNode::standsAlone(item) && item->flags().testFlag(QGraphicsItem::ItemIsSelectable)) {
            if (auto *boardItem = dynamic_cast<BaseGraphicsItem *>(item)) {
                if (take(boardItem))
                    boardItem->setSelected(true);
            }
        }
    }
    // A piece that its stroke lists but that is in no scene is passed over;
    // the rest of the stroke is still taken.
    for (PenPathGroupItem *stroke : qAsConst(strokes)) {
        for (PenPathItem *piece : stroke->getPenPathItemList()) {
            if (piece && piece->scene())
                take(piece);
        }
    }
    for (PenTuAnPathGroupItem *stroke : qAsConst(patternStrokes)) {
        for (PenTuAnPathItem *stamp : stroke->getPenTuAnPathItemList())
            take(stamp);
    }
    // Sent even when the result is empty, so a band over a bare area reports that nothing is
    // selected.
    emit onSelectItemChanged(result);
}
