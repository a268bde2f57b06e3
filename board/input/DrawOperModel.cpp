/*
 * Turns mouse and touch input into one shape item. A press creates the item through pressPrivate,
 * moves reshape it through updatePos, and the end asks justifyData whether it is worth keeping
 * before finishDrawFun starts the timer that leads to reportFinished. While that timer runs the
 * item is still held, and presses, moves and releases leave it alone. The source picks whether
 * m_drawRect or m_drawPoints carries the geometry. The points are emptied only by Clear, which
 * Start and Finish reach too, so one of these has to run between two line or point-list shapes.
 */
#include "input/DrawOperModel.h"

#include "canvas/BaseGraphicsItem.h"
#include "input/InputConstants.h"
#include "input/OperationPositions.h"
#include "input/OperationScene.h"
#include "selection/GraphicsItemFactory.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

using namespace InputConstants;
using OperationPositions::mouseScenePos;
using OperationPositions::touchScenePos;

DrawOperModel::DrawOperModel()
    : BaseOperation(UOT_Draw)
{
    m_finishTimer.setSingleShot(true);
    m_finishTimer.setInterval(FinishDrawDelayMs);
    connect(&m_finishTimer, &QTimer::timeout, this, &DrawOperModel::reportFinished);
}

DrawOperModel::~DrawOperModel()
{
    dropDrawing();
}

void DrawOperModel::setDrawShape(GraphicsItemType type, QString const &name, GraphicsSource source)
{
    // Type and name are read when an item is created, but the source steers every press, move and
    // end, so the three have to be set together and between shapes.
    m_itemType = type;
    m_shapeName = name;
    m_drawSource = source;
}

void DrawOperModel::Start()
{
    resetState();
    if (m_view)
        m_view->setCursor(Qt::CrossCursor);
}

void DrawOperModel::Finish()
{
    resetState();
    if (m_view)
        m_view->setCursor(Qt::ArrowCursor);
}

void DrawOperModel::Clear()
{
    dropDrawing();
    m_drawPoints.clear();
    m_mousePressed = false;
}

void DrawOperModel::resetState()
{
    Clear();
    m_touchActive = false;
    m_drawRect = QRectF();
}

void DrawOperModel::dropDrawing()
{
    // Stopping the timer also cancels the report, so no finishDraw follows for this shape. The
    // item may be null here, when a touch ended without one.
    if (m_finishTimer.isActive()) {
        // Kept: registered on its page already. Dropped: goes now.
        m_finishTimer.stop();
        if (!m_keep)
            delete m_drawItem;
    } else if (m_drawItem) {
        if (m_drawItem->scene())
            m_drawItem->scene()->removeItem(m_drawItem);
        delete m_drawItem;
    }
    m_drawItem = nullptr;
}

BaseGraphicsItem *DrawOperModel::initDrawItem()
{
    if (!m_scene)
        return nullptr;
    return GraphicsItemFactory::CreateGraphicsItem(m_itemType, m_shapeName);
}

void DrawOperModel::pressPrivate(QPointF const &pos, bool fromMouse)
{
    // A press during the wait would otherwise reshape an item that is already finished.
    if (m_finishTimer.isActive())
        return;
    // Later presses of a point list reuse the item, and m_startPos stays at the first press as the
    // fixed corner of a rectangle.
    if (!m_drawItem) {
        m_drawItem = initDrawItem();
        if (!m_drawItem)
            return;
        m_drawItem->setZValue(m_scene->getNewZValue());
        m_scene->addItem(m_drawItem);
        m_startPos = pos;
    }
    switch (m_drawSource) {
    case GS_Points:
        // A mouse press places its point at once. A finger places one on the first press, but
        // after that a press only previews and touchEnd adds the point where the finger lifts.
        if (!fromMouse && !m_drawPoints.isEmpty())
            updatePos(pos);
        else
            appendPoint(pos);
        break;
    case GS_Line:
        // Only the start of a line is stored; its moving end exists just in the list that
        // updatePos shows.
        if (m_drawPoints.isEmpty())
            appendPoint(pos);
        break;
    default:
        m_drawRect = QRectF(pos.x(), pos.y(), 1, 1);
        m_drawItem->setDataBound(m_drawRect);
        break;
    }
}

void DrawOperModel::appendPoint(QPointF const &pos)
{
    m_drawPoints.append(pos);
    m_drawItem->setDataList(m_drawPoints);
    m_drawItem->update();
}

void DrawOperModel::updatePos(QPointF const &pos)
{
    if (!m_drawItem || m_finishTimer.isActive())
        return;
    if (m_drawSource == GS_Rect) {
        // Taking the smaller coordinates and absolute differences keeps the size positive in any
        // drag direction: from (50, 40) to (20, 60) gives a 30 by 20 rectangle at (20, 40).
        m_drawRect = QRectF(std::min(m_startPos.x(), pos.x()), std::min(m_startPos.y(), pos.y()),
                            std::abs(pos.x() - m_startPos.x()), std::abs(pos.y() - m_startPos.y()));
        m_drawItem->setDataBound(m_drawRect);
        m_drawItem->update();
    } else {
        if (m_drawPoints.isEmpty())
            return;
        // The pointer's position goes into a copy, so previews never add to the stored points.
        QList<QPointF> shown = m_drawPoints;
        shown.append(pos);
        m_drawItem->setDataList(shown);
        m_drawItem->update();
    }
    if (m_scene)
        m_scene->update();
}

bool DrawOperModel::justifyData(QPointF const &pos)
{
    if (!m_drawItem)
        return false;
    switch (m_drawSource) {
    case GS_Points: {
        if (m_drawPoints.size() < 2)
            return false;
        const auto [minX, maxX] = std::minmax_element(m_drawPoints.cbegin(), m_drawPoints.cend(),
                                                      [](QPointF a, QPointF b) { return a.x() < b.x(); });
        const auto [minY, maxY] = std::minmax_element(m_drawPoints.cbegin(), m_drawPoints.cend(),
                                                      [](QPointF a, QPointF b) { return a.y() < b.y(); });
        // The span of either axis is enough, so a flat or upright line of points is kept. The
        // casts drop fractions: a span of 9.9 counts as 9.
        return int(maxX->x() - minX->x()) >= MinPointListSpan || int(maxY->y() - minY->y()) >= MinPointListSpan;
    }
    case GS_Line: {
        if (m_drawPoints.isEmpty())
            return false;
        const QPointF first = m_drawPoints.first();
        // Both offsets must be tiny, as after a plain click; the line then becomes a level one
        // running right from its start.
        if (std::abs(int(pos.x() - first.x())) < TinyLineSpan && std::abs(int(pos.y() - first.y())) < TinyLineSpan) {
            const QPointF end = first + QPointF(DefaultLineLength, 0);
            if (m_drawPoints.size() == 1)
                m_drawPoints.append(end);
            else
                m_drawPoints[1] = end;
            m_drawItem->setDataList(m_drawPoints);
            m_drawItem->update();
        }
        return true;
    }
    default:
        // Both sides must be tiny, so a long flat rectangle stays as drawn. The top-left corner
        // stays put when the default size is set.
        if (m_drawRect.width() <= TinyRectSide && m_drawRect.height() <= TinyRectSide) {
            m_drawRect.setSize(QSizeF(DefaultShapeSide, DefaultShapeSide));
            m_drawItem->setDataBound(m_drawRect);
            m_drawItem->update();
        }
        return true;
    }
}

void DrawOperModel::finishDrawFun(bool keep)
{
    if (keep) {
        // Registering happens now and not when the timer fires, which is why dropDrawing may let
        // go of a kept shape during the wait without losing it.
        m_scene->addNewItem(m_drawItem, true, false);
        m_drawItem->drawFinish();
    }
    m_keep = keep;
    m_finishTimer.start();
}

void DrawOperModel::reportFinished()
{
    // The pointer is cleared before the signal goes out. The timer is no longer active here, so a
    // receiver that calls Finish or Clear would otherwise make dropDrawing delete the very item it
    // was handed.
    BaseGraphicsItem *item = m_drawItem;
    m_drawItem = nullptr;
    if (!m_keep && item) {
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
        item = nullptr;
    }
    emit finishDraw(m_keep ? item : nullptr);
}

void DrawOperModel::mousePressEvent(QMouseEvent *event)
{
    if (!event || !m_scene)
        return;
    m_mousePressed = true;
    pressPrivate(mouseScenePos(m_view, event), true);
}

void DrawOperModel::mouseMoveEvent(QMouseEvent *event)
{
    // A point list follows the pointer between clicks with no button held; the other shapes follow
    // only during a drag.
    const bool follow = m_drawSource == GS_Points ? !m_drawPoints.isEmpty() : m_mousePressed;
    if (follow)
        updatePos(mouseScenePos(m_view, event));
}

void DrawOperModel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_mousePressed)
        return;
    m_mousePressed = false;
    // Ending the shape a second time would register it twice and restart the wait.
    if (m_finishTimer.isActive())
        return;
    const QPointF pos = mouseScenePos(m_view, event);
    if (m_drawSource == GS_Points) {
        // The right press has already added its own point through pressPrivate, so the release
        // only has to check and end the list.
        if (event->button() == Qt::RightButton)
            finishDrawFun(justifyData(pos));
        return;
    }
    updatePos(pos);
    finishDrawFun(justifyData(pos));
}

void DrawOperModel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_drawSource != GS_Points || !m_drawItem || m_finishTimer.isActive())
        return;
    const QPointF pos = mouseScenePos(m_view, event);
    // Qt sends the double click in place of a second press, so its point is added here. The
    // release after it finds m_mousePressed false and does nothing.
    appendPoint(pos);
    finishDrawFun(justifyData(pos));
}

void DrawOperModel::touchBegine(QTouchEvent *event)
{
    m_touchActive = true;
    if (event->touchPoints().isEmpty())
        return;
    // The first finger draws for the whole sequence; touchPrivate skips points with another id.
    m_touchId = event->touchPoints().first().id();
    m_touchPos = touchScenePos(m_view, event->touchPoints().first().pos());
    touchPrivate(event);
}

void DrawOperModel::touchUpdate(QTouchEvent *event)
{
    if (m_touchActive)
        touchPrivate(event);
}

void DrawOperModel::touchPrivate(QTouchEvent *event)
{
    for (QTouchEvent::TouchPoint const &point : event->touchPoints()) {
        if (point.id() != m_touchId)
            continue;
        const QPointF pos = touchScenePos(m_view, point.pos());
        m_touchPos = pos;
        if (point.state() == Qt::TouchPointPressed)
            pressPrivate(pos, false);
        else if (point.state() == Qt::TouchPointMoved && (m_drawSource != GS_Points || !m_drawPoints.isEmpty()))
            updatePos(pos);
    }
}

void DrawOperModel::touchEnd(QTouchEvent *event)
{
    if (!m_touchActive)
        return;
    m_touchActive = false;
    // A drawing finger lifted before the others ends where it was last seen.
    for (QTouchEvent::TouchPoint const &point : event->touchPoints()) {
        if (point.id() == m_touchId && point.state() == Qt::TouchPointReleased)
            m_touchPos = touchScenePos(m_view, point.pos());
    }
    if (m_finishTimer.isActive())
        return;
    // Lifting the finger places a point and leaves the list open for the next one.
    if (m_drawSource == GS_Points) {
        if (m_drawItem)
            appendPoint(m_touchPos);
        return;
    }
    finishDrawFun(justifyData(m_touchPos));
}

void DrawOperModel::keyReleaseEvent(QKeyEvent *event)
{
    if (event && event->key() == Qt::Key_Escape)
        qDebug() << "shape drawing: escape";
}
