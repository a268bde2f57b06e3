// The frame's geometry, painting, cursors and its life with the scene.
#include "selection/MultiSelectedRectItem.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/BoardSceneInterface.h"
#include "canvas/commonToolkit.h"
#include "geometry/FrameHandlePlacement.h"
#include "geometry/TransformAbout.h"
#include "selection/SelectionFrameSizes.h"
#include "widgets/ItemTool.h"

#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneHoverEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>

using namespace SelectionFrameSizes;

namespace {
// An item turned by less than this, in degrees, counts as upright in getSelectedRect, and its box
// is taken as it stands.
constexpr double ItemRotationEpsilon = 0.0001;
constexpr double FrameRotationEpsilon = 0.001;

// The handles by their order of testing under the pointer.
constexpr MultiSelectedRectItem::ItemAction HoverOrder[] = {
    MultiSelectedRectItem::ZoomLeftTop,     MultiSelectedRectItem::ZoomRightBottom,
    MultiSelectedRectItem::ZoomRightTop,    MultiSelectedRectItem::ZoomLeftBottom,
    MultiSelectedRectItem::Rotate,          MultiSelectedRectItem::ZoomLeftCenter,
    MultiSelectedRectItem::ZoomRightCenter, MultiSelectedRectItem::ZoomTopCenter,
    MultiSelectedRectItem::ZoomBottomCenter};

double distance(QPointF const &a, QPointF const &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The rectangle's box once turned by angle degrees about its own centre.
QRectF turnedBox(QRectF const &rect, double angle)
{
    // mapRect gives the upright box around the four turned corners: a rectangle of 100 by 40
    // turned by 90 degrees becomes 40 by 100 about the same centre.
    return BoardGeometry::rotationAbout(angle, rect.center()).mapRect(rect);
}
} // namespace

MultiSelectedRectItem::MultiSelectedRectItem()
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setAcceptHoverEvents(true);
    setAcceptTouchEvents(true);
    // The flags come before setSelected and setFocus, because Qt ignores the first on an item that
    // is not selectable and the second on one that cannot take focus.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setSelected(true);
    setFocus();
    m_rotatePixmap = QPixmap(QStringLiteral(":/mainwindow/selectitem/qw_icon_rotate@2x.png"))
                         .scaled(RotatePixmap, RotatePixmap, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_rotateCursorPixmap = QPixmap(QStringLiteral(":/mainwindow/mouseCursor/guangbiao2@2x.png"));
}

MultiSelectedRectItem::~MultiSelectedRectItem()
{
    // The widgets may be inside their own signal (delete on the bar): they
    // go later, and each proxy goes with its widget.
    for (QGraphicsProxyWidget *proxy : {m_borderPanelProxy, m_fillPanelProxy, m_toolProxy}) {
        if (!proxy)
            continue;
        // Cut loose from the frame first: QGraphicsItem's destructor deletes its children, which
        // would destroy the proxy and its widget at once, before deleteLater could take effect.
        proxy->setParentItem(nullptr);
        if (QWidget *widget = proxy->widget())
            widget->deleteLater();
    }
}

int MultiSelectedRectItem::type() const
{
    return BoardItemType::SelectionFrame;
}

void MultiSelectedRectItem::setSelectItem(QList<BaseGraphicsItem *> list)
{
    if (list.isEmpty())
        return;
    m_selectItems = list;
    // The frame is measured before createToolWidget runs, since the bar is placed clear of the
    // frame's handles.
    updateSelectRect();
    m_itemEditing = false;
    m_moved = false;
    m_keepRatio = false;
    m_action = NoAction;
    createToolWidget();
    // The list is not empty here, so true means that every item is already cloning; a single null
    // entry or an item that is not cloning keeps setClone from being called.
    bool allCloning = true;
    for (BaseGraphicsItem *item : qAsConst(m_selectItems))
        allCloning = allCloning && item && item->isCloneIng();
    if (allCloning)
        m_itemTool->setClone();
}

void MultiSelectedRectItem::getSelectedRect()
{
    QRectF united;
    bool first = true;
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        if (!item)
            continue;
        // The box is used as the item gives it, with no position added, and is widened only for
        // the item's rotation.
        QRectF box = item->boundingRect();
        if (std::abs(item->rotation()) > ItemRotationEpsilon)
            box = turnedBox(box, item->rotation());
        // The first box seeds the union, so the frame is not stretched to the origin where an
        // empty QRectF starts. The edges are then compared one by one because QRectF's own
        // united() passes over a box of zero width and height. Boxes from (10,10) to (30,30) and
        // from (50,0) to (60,20) give (10,0) to (60,30).
        if (first) {
            united = box;
            first = false;
            continue;
        }
        united.setLeft(std::min(united.left(), box.left()));
        united.setTop(std::min(united.top(), box.top()));
        united.setRight(std::max(united.right(), box.right()));
        united.setBottom(std::max(united.bottom(), box.bottom()));
    }
    m_frameRect = united;
}

void MultiSelectedRectItem::updateSelectRect()
{
    // Must come before m_frameRect or m_rotatePoint changes: boundingRect is made from both, and
    // the scene would otherwise keep the old bounds in its index and leave stale pixels.
    prepareGeometryChange();
    getSelectedRect();
    const int margin = sized(FrameMargin);
    m_frameRect.adjust(-margin, -margin, margin, margin);
    // The handles keep to the room of the tool bar: a handle under the
    // board's bars is out of the teacher's reach.
    const QRectF room = toolBarRoom();
    const int reach = sized(HandleReach);
    // Each step feeds the next: the widened frame gives the handle rectangle, that gives the
    // rotate point, and updateScalePoint stores the places of all of them.
    m_handleRect = FrameHandlePlacement::scaleHandles(m_frameRect, room, reach);
    m_rotatePoint = FrameHandlePlacement::rotateHandle(m_handleRect, sized(RotateHandleGap), room, reach);
    updateScalePoint();
    // The bar is hidden along with its panels; the next full paint shows the bar again at its new
    // place, while a panel waits for its button.
    hideToolPanel(true);
    qDebug() << " SelectedRectItem setSelectRect " << m_frameRect << " center " << m_frameRect.center();
}

void MultiSelectedRectItem::updateScalePoint()
{
    m_actionPoints.clear();
    const QRectF &r = m_handleRect;
    const QPointF c = r.center();
    m_actionPoints.insert(ZoomLeftTop, r.topLeft());
    m_actionPoints.insert(ZoomRightTop, QPointF(r.right(), r.top()));
    m_actionPoints.insert(ZoomLeftBottom, QPointF(r.left(), r.bottom()));
    m_actionPoints.insert(ZoomRightBottom, r.bottomRight());
    m_actionPoints.insert(ZoomLeftCenter, QPointF(r.left(), c.y()));
    m_actionPoints.insert(ZoomRightCenter, QPointF(r.right(), c.y()));
    m_actionPoints.insert(ZoomTopCenter, QPointF(c.x(), r.top()));
    m_actionPoints.insert(ZoomBottomCenter, QPointF(c.x(), r.bottom()));
    m_actionPoints.insert(Rotate, m_rotatePoint);
    // The stored points are turned because hoverMoveEvent takes off only the frame's position from
    // the pointer, not its rotation. paint and shape use the unturned m_handleRect, since Qt turns
    // those itself. With frame and handles both from (0,0) to (100,100) and a turn of 90 degrees,
    // the top centre (50,0) is stored as (100,50).
    if (std::abs(rotation()) < FrameRotationEpsilon)
        return;
    const QTransform turn = BoardGeometry::rotationAbout(rotation(), m_frameRect.center());
    for (auto it = m_actionPoints.begin(); it != m_actionPoints.end(); ++it)
        it.value() = turn.map(it.value());
}

QRectF MultiSelectedRectItem::boundingRect() const
{
    // The rotate point may lie above or below the frame, so it is joined to the frame on all four
    // sides before the margin is added. With a frame top of 100, a rotate point at 60 and a margin
    // of 10, the top is 50.
    const int margin = sized(BoundsMargin);
    return QRectF(QPointF(std::min(m_frameRect.left(), m_rotatePoint.x()) - margin,
                          std::min(m_frameRect.top(), m_rotatePoint.y()) - margin),
                  QPointF(std::max(m_frameRect.right(), m_rotatePoint.x()) + margin,
                          std::max(m_frameRect.bottom(), m_rotatePoint.y()) + margin));
}

QPainterPath MultiSelectedRectItem::shape() const
{
    // Every handle's whole grip takes the press, the outer half of an edge
    // handle's too. Winding fill: a handle kept inside the frame (where the
    // frame reaches past the room) is part of the shape, not a hole in it.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(m_frameRect);
    const int radius = sized(ShapeCircle);
    const QRectF &r = m_handleRect;
    const QPointF c = r.center();
    for (QPointF const &centre :
         {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), QPointF(c.x(), r.top()),
          QPointF(c.x(), r.bottom()), QPointF(r.left(), c.y()), QPointF(r.right(), c.y()), m_rotatePoint})
        path.addEllipse(centre, radius, radius);
    // During text editing only a thin outline of the path takes presses, so those inside the frame
    // reach the item being edited.
    if (!m_itemEditing)
        return path;
    QPainterPathStroker stroker;
    stroker.setWidth(2.0);
    return stroker.createStroke(path);
}

void MultiSelectedRectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // During a gesture nothing is drawn, and the early return also skips showToolBar, so the bar
    // stays hidden until the gesture ends. In clone state the frame and bar stay in view.
    const bool cloning = m_itemTool && m_itemTool->isClone();
    if (m_action != NoAction && !cloning)
        return;
    QPen pen(FrameColor, sized(PenWidth), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The part of the frame on the screen, which its handles mark out.
    const QRectF &r = m_handleRect;
    painter->drawRect(r);
    // getCommonProperty sets these flags while the bar is built. Audio in the selection leaves the
    // bare rectangle, video leaves the four corner handles, and otherwise all eight and the rotate
    // handle are drawn.
    if (!m_hasVideo && !m_hasAudio) {
        // Scene y grows downwards, so a larger y means the handle hangs under the frame and its
        // line starts from the bottom edge.
        const bool below = m_rotatePoint.y() > r.bottom();
        painter->drawLine(m_rotatePoint, QPointF(r.center().x(), below ? r.bottom() : r.top()));
    }

    painter->setBrush(Qt::white);
    if (m_action == Rotate)
        painter->setPen(QPen(Qt::white, sized(PenWidth)));
    if (!m_hasVideo && !m_hasAudio) {
        const int icon = sized(RotateIcon);
        const QRect target(int(m_rotatePoint.x() - icon / 2.0), int(m_rotatePoint.y() - icon / 2.0), icon, icon);
        painter->drawPixmap(target, m_rotatePixmap);
    }
    if (!m_hasAudio) {
        const int radius = sized(HandleRadius);
        QList<QPointF> handles = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()};
        if (!m_hasVideo) {
            const QPointF c = r.center();
            handles << QPointF(c.x(), r.top()) << QPointF(c.x(), r.bottom()) << QPointF(r.left(), c.y())
                    << QPointF(r.right(), c.y());
        }
        for (QPointF const &handle : qAsConst(handles))
            painter->drawEllipse(handle, radius, radius);
    }
    showToolBar();
}

void MultiSelectedRectItem::showToolBar()
{
    if (!m_toolProxy)
        return;
    // Placed before it is shown, so the bar does not flash at its former place.
    placeToolBar();
    if (!m_toolProxy->isVisible())
        m_toolProxy->show();
}

void MultiSelectedRectItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    const QPointF p = event->scenePos() - pos();
    const int reach = sized(HandleReach);
    QCursor cursor = commonToolkit::moveCursor();
    // The first handle within reach wins. On a small frame where grips overlap, a corner is
    // therefore preferred to the rotate handle, and that to an edge centre.
    for (ItemAction handle : HoverOrder) {
        const auto found = m_actionPoints.constFind(handle);
        if (found == m_actionPoints.constEnd() || distance(*found, p) > reach)
            continue;
        if (handle == Rotate)
            cursor = QCursor(m_rotateCursorPixmap, m_rotateCursorPixmap.width() / 2, m_rotateCursorPixmap.height() / 2);
        else
            cursor = updateCursor(handle, int(rotation()));
        break;
    }
    setCursor(cursor);
    QGraphicsItem::hoverMoveEvent(event);
}

void MultiSelectedRectItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QGraphicsItem::hoverLeaveEvent(event);
}

QCursor MultiSelectedRectItem::updateCursor(ItemAction handle, int rotation)
{
    static const QHash<int, int> baseAngles = {{ZoomLeftTop, 315},     {ZoomRightTop, 45},   {ZoomLeftBottom, 225},
                                               {ZoomRightBottom, 135}, {ZoomTopCenter, 0},   {ZoomBottomCenter, 180},
                                               {ZoomLeftCenter, 270},  {ZoomRightCenter, 90}};
    // The base angles run clockwise from the top centre. The left top handle of a frame turned by
    // 90 degrees gives 315 + 90 = 405, brought down to 45, which takes the cursor of an upright
    // right top corner. A handle that is not in the table counts as 0.
    int a = baseAngles.value(handle) + rotation;
    while (a > 360)
        a -= 360;
    while (a < -360)
        a += 360;
    if (a < 0)
        a += 360;
    if (a >= 20 && a <= 70)
        return Qt::SizeBDiagCursor;
    if (a >= 71 && a <= 109)
        return Qt::SizeHorCursor;
    if (a >= 110 && a <= 160)
        return Qt::SizeFDiagCursor;
    if (a >= 161 && a <= 199)
        return Qt::SizeVerCursor;
    if (a >= 200 && a <= 250)
        return Qt::SizeBDiagCursor;
    if (a >= 251 && a <= 289)
        return Qt::SizeHorCursor;
    if (a >= 290 && a <= 339)
        return Qt::SizeFDiagCursor;
    // What is left is 0 to 19 and 340 to 360, around the upright direction. The loops above let
    // exactly 360 through, and it ends here just as 0 does.
    return Qt::SizeVerCursor;
}

BoardSceneInterface *MultiSelectedRectItem::board() const
{
    // Null when the frame is in no scene or its scene does not offer this interface, so callers
    // test the result before using it.
    return qobject_cast<BoardSceneInterface *>(scene());
}

QString MultiSelectedRectItem::pageId() const
{
    BoardSceneInterface *scene = board();
    return scene ? scene->currentPageId() : QString();
}

void MultiSelectedRectItem::repaintScene()
{
    if (QGraphicsScene *s = scene())
        s->update();
}

void MultiSelectedRectItem::cancelSelect()
{
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        if (!item)
            continue;
        item->onSelectedChanged(false);
        item->onTextEditing(false);
    }
}

bool MultiSelectedRectItem::checkIsSingleSelect(QString const &uid) const
{
    for (BaseGraphicsItem *item : m_selectItems) {
        if (item && item->uid() == uid)
            return true;
    }
    return false;
}

void MultiSelectedRectItem::getSelectItemUIDList(QSet<QString> &set) const
{
    for (BaseGraphicsItem *item : m_selectItems) {
        // Adds to what the caller's set already holds; it is not cleared first.
        if (item)
            set.insert(item->uid());
    }
}
