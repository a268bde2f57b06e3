// The board view's input: which events reach the current operation, the
// hit tests that leave presses to the items, and the three-finger erase.
#include "scene/MyGraphicsView.h"

#include "canvas/BaseGraphicsItem.h"
#include "input/BaseOperation.h"
#include "input/EarseOperModel.h"
#include "input/InputConstants.h"
#include "input/PathOperModel.h"
#include "input/UIManager.h"
#include "scene/MyScene.h"
#include "scene/TouchClock.h"
#include "strokes/PathItem.h"

#include <QMouseEvent>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QPoint truncated(QPointF const &pos)
{
    return QPoint(int(pos.x()), int(pos.y()));
}

bool isMedia(QGraphicsItem const *item)
{
    const int type = item->type();
    return type == BoardItemType::Video || type == BoardItemType::Audio || type == BoardItemType::Gif;
}

bool isToolPart(QGraphicsItem const *item)
{
    return item->type() == BoardItemType::TeachingTool;
}

// What a press in select mode leaves to the item: the selection frame and
// its parts, board items other than poem cards, pen pieces.
bool takesSelectPress(QGraphicsItem const *item)
{
    const int type = item->type();
    if (type == BoardItemType::SelectionFrame)
        return true;
    if (QGraphicsItem *parent = item->parentItem(); parent && parent->type() == BoardItemType::SelectionFrame)
        return true;
    if (type >= BoardItemType::Base && type <= BoardItemType::CloseShape) {
        auto const *boardItem = dynamic_cast<BaseGraphicsItem const *>(item);
        return boardItem && boardItem->itemType() != GIT_Poem;
    }
    return type >= BoardItemType::Path && dynamic_cast<PathItem const *>(item);
}

// Whether an item of those near the circle passes test and has its shape
// under the circle (the circle in scene coordinates).
bool anyUnder(QList<QGraphicsItem *> const &near, QPainterPath const &circle, bool (*test)(QGraphicsItem const *))
{
    return std::any_of(near.cbegin(), near.cend(), [&circle, test](QGraphicsItem *item) {
        return test(item) && item->collidesWithPath(item->mapFromScene(circle), Qt::IntersectsItemShape);
    });
}

} // namespace

bool MyGraphicsView::viewportEvent(QEvent *event)
{
    if (!m_curOper)
        return OperationView::viewportEvent(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePress(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return mouseMove(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return mouseRelease(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonDblClick:
        if (m_operType == UOT_Draw && !m_pressOnTool)
            m_curOper->mouseDoubleClickEvent(static_cast<QMouseEvent *>(event));
        return OperationView::viewportEvent(event);
    case QEvent::KeyRelease:
        m_curOper->keyReleaseEvent(static_cast<QKeyEvent *>(event));
        return OperationView::viewportEvent(event);
    case QEvent::TouchBegin:
        return touchBegin(static_cast<QTouchEvent *>(event));
    case QEvent::TouchUpdate:
        return touchUpdate(static_cast<QTouchEvent *>(event));
    case QEvent::TouchEnd:
        return touchEnd(static_cast<QTouchEvent *>(event));
    default:
        return OperationView::viewportEvent(event);
    }
}

bool MyGraphicsView::mousePress(QMouseEvent *event)
{
    if (m_touchActive)
        return OperationView::viewportEvent(event);
    UIManager::GetInstance()->hideAllPanel();
    m_mousePressed = false;
    if (leftToItems(event->pos()))
        return OperationView::viewportEvent(event);
    const Qt::MouseButton button = event->button();
    if (button == Qt::LeftButton || (button == Qt::RightButton && m_operType == UOT_Draw)) {
        m_mousePressed = true;
        m_curOper->mousePressEvent(event);
    }
    return true;
}

bool MyGraphicsView::mouseMove(QMouseEvent *event)
{
    if (m_touchActive || m_pressOnTool || m_pressOnMedia)
        return OperationView::viewportEvent(event);
    if (m_operType == UOT_Draw && hasMouseTracking()) {
        m_curOper->mouseMoveEvent(event);
        return m_mousePressed ? true : OperationView::viewportEvent(event);
    }
    if (m_mousePressed && !(m_operType == UOT_Select && m_pressOnItem)) {
        m_curOper->mouseMoveEvent(event);
        return true;
    }
    return OperationView::viewportEvent(event);
}

bool MyGraphicsView::mouseRelease(QMouseEvent *event)
{
    if (m_touchActive || m_pressOnTool || m_pressOnMedia || !m_mousePressed)
        return OperationView::viewportEvent(event);
    m_mousePressed = false;
    const Qt::MouseButton button = event->button();
    if (m_operType == UOT_Select) {
        if (m_pressOnItem) {
            m_pressOnItem = false;
            return OperationView::viewportEvent(event);
        }
        if (button == Qt::LeftButton)
            m_curOper->mouseReleaseEvent(event);
    } else if (button == Qt::LeftButton || (button == Qt::RightButton && m_operType == UOT_Draw)) {
        m_curOper->mouseReleaseEvent(event);
    }
    m_pressOnItem = false;
    return true;
}

bool MyGraphicsView::touchBegin(QTouchEvent *event)
{
    UIManager::GetInstance()->hideAllPanel();
    const QPoint at = event->touchPoints().isEmpty() ? QPoint() : truncated(event->touchPoints().first().pos());
    if (leftToItems(at))
        return OperationView::viewportEvent(event);
    m_touchActive = true;
    m_curOper->touchBegine(event);
    m_touchStartMs = TouchClock::current()->nowMs();
    return true;
}

bool MyGraphicsView::touchUpdate(QTouchEvent *event)
{
    if (m_pressOnTool || m_pressOnMedia)
        return OperationView::viewportEvent(event);
    if (m_operType == UOT_Select) {
        if (m_pressOnItem)
            return OperationView::viewportEvent(event);
        m_curOper->touchUpdate(event);
        return true;
    }
    if (!startThreeFingerErase(event))
        m_curOper->touchUpdate(event);
    return true;
}

bool MyGraphicsView::startThreeFingerErase(QTouchEvent *event)
{
    const QList<QTouchEvent::TouchPoint> &points = event->touchPoints();
    if (m_operType != UOT_Path || points.size() != InputConstants::ThreeFingerPoints ||
        getMaxSpacing(points) > InputConstants::ThreeFingerMaxSpread ||
        TouchClock::current()->nowMs() - m_touchStartMs > InputConstants::ThreeFingerMaxMs)
        return false;
    // The strokes in progress end; the eraser goes on from here until the
    // fingers lift.
    m_pathOper->touchEnd(event);
    StartErase();
    m_earseOper->touchBegine(event);
    m_threeFingerErase = true;
    return true;
}

bool MyGraphicsView::touchEnd(QTouchEvent *event)
{
    if (m_pressOnTool || m_pressOnMedia)
        return OperationView::viewportEvent(event);
    if (m_threeFingerErase) {
        m_earseOper->touchEnd(event);
        DrawPenPath();
        m_threeFingerErase = false;
    }
    m_touchActive = false;
    if (m_operType == UOT_Select && m_pressOnItem) {
        m_pressOnItem = false;
        return OperationView::viewportEvent(event);
    }
    m_curOper->touchEnd(event);
    m_pressOnItem = false;
    return true;
}

int MyGraphicsView::getMaxSpacing(QList<QTouchEvent::TouchPoint> const &points) const
{
    int spacing = 0;
    for (int i = 0; i < points.size(); ++i) {
        for (int j = i + 1; j < points.size(); ++j) {
            const QPointF a = points.at(i).scenePos();
            const QPointF b = points.at(j).scenePos();
            spacing = std::max({spacing, int(std::abs(a.x() - b.x())), int(std::abs(a.y() - b.y()))});
        }
    }
    return spacing;
}

QPainterPath MyGraphicsView::hitCircle(int x, int y) const
{
    const QPoint at = truncated(mapToScene(QPoint(x, y)));
    const double side = InputConstants::HitCircleSide;
    QPainterPath circle;
    circle.addEllipse(QRectF(at.x() - side / 2, at.y() - side / 2, side, side));
    return circle;
}

QList<QGraphicsItem *> MyGraphicsView::itemsNear(QPainterPath const &circle) const
{
    if (!m_scene)
        return {};
    // By the circle's bounds: the tests after this one look at the shapes
    // under the circle, and a lookup by the circle itself would flatten its
    // curves against every item near it, as many as the strokes there.
    return m_scene->items(circle.boundingRect(), Qt::IntersectsItemBoundingRect, Qt::DescendingOrder);
}

bool MyGraphicsView::leftToItems(QPoint at)
{
    // The three tests look under the same circle: the items are found once.
    const QPainterPath circle = hitCircle(at.x(), at.y());
    const QList<QGraphicsItem *> near = itemsNear(circle);
    m_pressOnItem = false;
    m_pressOnTool = false;
    m_pressOnMedia = m_operType == UOT_Select && anyUnder(near, circle, isMedia);
    if (m_pressOnMedia)
        return true;
    if (m_operType == UOT_Select) {
        m_pressOnItem = anyUnder(near, circle, takesSelectPress);
        if (m_pressOnItem)
            return true;
    }
    m_pressOnTool = anyUnder(near, circle, isToolPart);
    return m_pressOnTool;
}

bool MyGraphicsView::IsInGraphicsProxyWidgetItem(int x, int y)
{
    if (m_operType != UOT_Select)
        return false;
    const QPainterPath circle = hitCircle(x, y);
    return anyUnder(itemsNear(circle), circle, isMedia);
}

bool MyGraphicsView::IsPressInChiGuiItem(int x, int y)
{
    const QPainterPath circle = hitCircle(x, y);
    return anyUnder(itemsNear(circle), circle, isToolPart);
}

bool MyGraphicsView::IsPressInItem(int x, int y)
{
    const QPainterPath circle = hitCircle(x, y);
    m_pressOnItem = anyUnder(itemsNear(circle), circle, takesSelectPress);
    return m_pressOnItem;
}
