// Where the frame's handles, tool bar and panels go: the handles on the
// frame, kept inside the room above the board's bars where it reaches past;
// the bar below the frame as a rule, above it near the bars, beside it when
// it is too tall for either; the panels beside the bar. All of them on the
// screen, clear of the board's bars, the bar and panels clear of the handles.
#include "selection/MultiSelectedRectItem.h"

#include "canvas/BoardSceneInterface.h"
#include "geometry/ToolBarPlacement.h"
#include "selection/SelectionFrameSizes.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsView>

using namespace SelectionFrameSizes;

QRectF MultiSelectedRectItem::toolBarRoom() const
{
    BoardSceneInterface *scene = board();
    if (!scene)
        return {};
    const QRectF room = scene->toolBarRoom();
    return room.isNull() ? screenRect() : mapRectFromScene(room);
}

QRectF MultiSelectedRectItem::screenRect() const
{
    QGraphicsScene *graphicsScene = scene();
    if (!graphicsScene || graphicsScene->views().isEmpty())
        return {};
    QGraphicsView *view = graphicsScene->views().first();
    return mapRectFromScene(view->mapToScene(view->viewport()->rect()).boundingRect());
}

QPointF MultiSelectedRectItem::frameHandle(ItemAction handle) const
{
    const QRectF &r = m_frameRect;
    const QPointF c = r.center();
    switch (handle) {
    case ZoomLeftTop:
        return r.topLeft();
    case ZoomRightTop:
        return QPointF(r.right(), r.top());
    case ZoomLeftBottom:
        return QPointF(r.left(), r.bottom());
    case ZoomRightBottom:
        return r.bottomRight();
    case ZoomLeftCenter:
        return QPointF(r.left(), c.y());
    case ZoomRightCenter:
        return QPointF(r.right(), c.y());
    case ZoomTopCenter:
        return QPointF(c.x(), r.top());
    case ZoomBottomCenter:
        return QPointF(c.x(), r.bottom());
    default:
        return m_actionPoints.value(handle);
    }
}

namespace {

ToolBarPlacement::FrameHandles handlesOf(QRectF const &handleRect, QPointF const &rotatePoint)
{
    const double icon = sized(RotateIcon);
    return {handleRect, QRectF(rotatePoint - QPointF(icon / 2.0, icon / 2.0), QSizeF(icon, icon))};
}

} // namespace

void MultiSelectedRectItem::placeToolBar()
{
    const QRectF place = ToolBarPlacement::barRect(handlesOf(m_handleRect, m_rotatePoint), m_toolProxy->size(),
                                                   sized(ToolBarGap), toolBarRoom());
    if (m_toolProxy->pos() != place.topLeft())
        m_toolProxy->setPos(place.topLeft());
}

void MultiSelectedRectItem::placePanel(QGraphicsProxyWidget *panel, double left)
{
    const QRectF bar(m_toolProxy->pos(), m_toolProxy->size());
    const QList<QRectF> grips =
        ToolBarPlacement::handleGrips(handlesOf(m_handleRect, m_rotatePoint), sized(HandleReach));
    const QRectF place =
        ToolBarPlacement::panelRect(bar, left, panel->size(), sized(PanelOffset), toolBarRoom(), grips);
    panel->setPos(place.topLeft());
}
