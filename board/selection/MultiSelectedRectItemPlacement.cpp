// Where the frame's tool bar and panels go: below the frame as a rule,
// above it near the bottom of the screen, and always on the screen and clear
// of the board's bars.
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
    QRectF room = scene->toolBarRoom();
    if (room.isNull() && !scene->views().isEmpty()) {
        QGraphicsView *view = scene->views().first();
        room = view->mapToScene(view->viewport()->rect()).boundingRect();
    }
    return room.isNull() ? room : mapRectFromScene(room);
}

void MultiSelectedRectItem::placeToolBar(QRectF const &frame)
{
    const double handleTop = m_rotatePoint.y() - sized(RotateIcon) / 2.0;
    const QRectF place =
        ToolBarPlacement::barRect(frame, handleTop, m_toolProxy->size(), sized(ToolBarGap), toolBarRoom());
    if (m_toolProxy->pos() != place.topLeft())
        m_toolProxy->setPos(place.topLeft());
}

void MultiSelectedRectItem::placePanel(QGraphicsProxyWidget *panel, double left)
{
    const QRectF bar(m_toolProxy->pos(), m_toolProxy->size());
    const QRectF place = ToolBarPlacement::panelRect(bar, left, panel->size(), sized(PanelOffset), toolBarRoom());
    panel->setPos(place.topLeft());
}
