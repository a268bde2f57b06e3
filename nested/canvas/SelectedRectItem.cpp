/*
 * Turns mouse and touch input into moves, scales and turns of the selected items, and draws the
 * frame around them. Both kinds of input end in the same three steps: pressEvent picks the grabbed
 * part, moveEvent changes the items live, and releaseEvent collects their records and measures the
 * frame again. The steps share mPart, mRect, mLastPoint and mActing, so a move needs a press that
 * hit something, and a release without a move records nothing. While mActing is set nothing is
 * painted; the next paint after it brings back the tool bar.
 */
#include "SelectedRectItem.h"
#include "BaseShapeObject.h"
#include "CommonUITool.h"
#include "ItemTool.h"
#include "MyScene.h"
#include "NestraConstants.h"
#include "PictureCursor.h"

#include "geometry/ToolBarPlacement.h"
#include "geometry/TransformAbout.h"

#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QPainter>
#include <QTouchEvent>

namespace {
int sized(int designLength)
{
    return CommonUITool::GetNewSize(designLength);
}

bool near(QPointF const &a, QPointF const &b)
{
    // The limit itself still counts as a hit. boundingRect uses the same reach as its margin, so
    // no point that passes here lies outside it.
    return QLineF(a, b).length() <= sized(Nestra::FrameHandleReach);
}

QPen framePen(QColor const &color)
{
    return QPen(QBrush(color), sized(Nestra::FrameLineWidth), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

SelectedRectItem::SelectedRectItem(QList<QGraphicsItem *> items, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , mItems(items)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setAcceptTouchEvents(true);
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    // Selection and focus work only once the flags above allow them, so these calls must follow
    // setFlags.
    setSelected(true);
    setFocus();
    // An item that dies under the frame (its page removed) leaves the frame.
    for (QGraphicsItem *item : qAsConst(mItems))
        if (auto *shape = dynamic_cast<BaseShapeObject *>(item))
            connect(shape, &QObject::destroyed, this, [this, item] { mItems.removeAll(item); });
    getSelectedRect();
    createToolWidget();
    mPart = Nothing;
}

SelectedRectItem::~SelectedRectItem()
{
    // The frame may go while one of its widgets is still inside its own
    // signal: the widgets go later, and each proxy goes with its widget.
    for (QGraphicsProxyWidget *proxy : {mToolProxy, mBorderProxy, mFillProxy, mFlipProxy, mMirrorProxy}) {
        // Panels exist only for the operations that all items share, so some of these pointers
        // stay null.
        if (!proxy)
            continue;
        // A QGraphicsItem deletes its children in its destructor. Without this step the proxy and
        // its widget would die at once, before deleteLater could put it off.
        proxy->setParentItem(nullptr);
        if (QWidget *widget = proxy->widget())
            widget->deleteLater();
    }
}

// Takes the union of the items' own bounding rectangles without mapping them, so it fits only
// items whose coordinates agree with the frame's. An empty list gives an empty box at the origin.
void SelectedRectItem::getSelectedRect()
{
    prepareGeometryChange();
    // The first item sets all four edges. Starting from the zeros instead would stretch the box to
    // the origin: items spanning 100 to 150 and 200 to 260 give 100 to 260, not 0 to 260.
    bool first = true;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (QGraphicsItem *item : qAsConst(mItems)) {
        QRectF const bounds = item->boundingRect();
        left = first ? bounds.left() : qMin(left, bounds.left());
        top = first ? bounds.top() : qMin(top, bounds.top());
        right = first ? bounds.right() : qMax(right, bounds.right());
        bottom = first ? bounds.bottom() : qMax(bottom, bounds.bottom());
        first = false;
    }
    mRect = QRectF(QPointF(left, top), QPointF(right, bottom));
    mRotatePoint = QPointF(mRect.x() + mRect.width() / 2, mRect.y() - sized(Nestra::FrameRotateHandleRise));
}

QRectF SelectedRectItem::boundingRect() const
{
    // The top edge is taken from the rotate handle, which stands above the box. Whatever paint
    // draws and shape covers has to fit in here, or the scene leaves traces and misses events.
    double const m = sized(Nestra::FrameHandleReach);
    return QRectF(QPointF(mRect.x() - m, mRotatePoint.y() - m), QPointF(mRect.right() + m, mRect.bottom() + m));
}

QPainterPath SelectedRectItem::shape() const
{
    QPainterPath path;
    path.addRect(mRect);
    // Outside the box a press arrives only within this radius of a handle, and partAt then tests
    // it against FrameHandleReach. Inside the box the reach alone decides.
    double const r = sized(Nestra::FrameHitRadius);
    for (QPointF const &centre :
         {mRect.topLeft(), mRect.topRight(), mRect.bottomLeft(), mRect.bottomRight(), mRotatePoint}) {
        QPainterPath circle;
        circle.addEllipse(centre, r, r);
        // United rather than just added: under the path's odd-even fill, the quarter of a corner
        // circle that overlaps the box would otherwise become a hole.
        path = path.united(circle);
    }
    return path;
}

void SelectedRectItem::paint(QPainter *painter, QStyleOptionGraphicsItem const *, QWidget *)
{
    if (mActing)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPen const white = framePen(Qt::white);
    QPen const teal = framePen(Nestra::RotateHandleColor);
    QPen const orange = framePen(Nestra::FrameColor);
    double const r = sized(Nestra::FrameHandleRadius);

    painter->setBrush(Qt::NoBrush);
    painter->setPen(orange);
    painter->drawRect(mRect);
    painter->setPen(teal);
    painter->drawLine(mRotatePoint, QPointF(mRect.center().x(), mRect.top()));
    painter->setBrush(Nestra::RotateHandleColor);
    // The white ring marks the part in mPart. It can show only outside a drag, as paint returns
    // early during one.
    painter->setPen(mPart == RotateHandle ? white : teal);
    painter->drawEllipse(mRotatePoint, r, r);

    painter->setBrush(Nestra::FrameColor);
    QPair<Part, QPointF> const corners[] = {{TopLeft, mRect.topLeft()},
                                            {TopRight, mRect.topRight()},
                                            {BottomLeft, mRect.bottomLeft()},
                                            {BottomRight, mRect.bottomRight()}};
    for (auto const &corner : corners) {
        painter->setPen(mPart == corner.first ? white : orange);
        painter->drawEllipse(corner.second, r, r);
    }
    placeToolBar();
}

// The tool bar comes back at the first painting after a gesture: centred
// below the frame, or above it where the screen ends or the window's bars begin.
void SelectedRectItem::placeToolBar()
{
    // A visible bar is left where it is. This also ends the cycle in which showing the bar from
    // paint causes another paint.
    if (!mToolProxy || mToolProxy->isVisible())
        return;
    QRectF const bounds = boundingRect();
    QSizeF const size(mItemTool->width(), mToolProxy->size().height());
    mToolProxy->setGeometry(
        ToolBarPlacement::barRect(bounds, bounds.top(), size, sized(Nestra::ToolBarGap), toolBarRoom()));
    mToolProxy->show();
}

QRectF SelectedRectItem::toolBarRoom() const
{
    auto *board = qobject_cast<MyScene *>(scene());
    if (!board)
        return {};
    QRectF room = board->toolBarRoom();
    // Without a room from the scene, the part of the board visible in its first view serves
    // instead.
    if (room.isNull() && !board->views().isEmpty()) {
        QGraphicsView *view = board->views().first();
        room = view->mapToScene(view->viewport()->rect()).boundingRect();
    }
    return room.isNull() ? room : mapRectFromScene(room);
}

void SelectedRectItem::setSelectItemsSelected(bool selected)
{
    for (QGraphicsItem *item : qAsConst(mItems))
        item->setSelected(selected);
}

bool SelectedRectItem::sceneEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        mousePressEvent(static_cast<QGraphicsSceneMouseEvent *>(event));
        return true;
    case QEvent::GraphicsSceneMouseMove:
        mouseMoveEvent(static_cast<QGraphicsSceneMouseEvent *>(event));
        return true;
    case QEvent::GraphicsSceneMouseRelease:
        mouseReleaseEvent(static_cast<QGraphicsSceneMouseEvent *>(event));
        return true;
    case QEvent::TouchBegin: {
        // Qt sends the updates and the end of a touch only to an item that accepted its begin.
        event->accept();
        auto const &points = static_cast<QTouchEvent *>(event)->touchPoints();
        if (points.isEmpty())
            return true;
        // Only the first finger drives the gesture; points with another id are passed over in the
        // update and end events.
        mTouchId = points.first().id();
        mPressPoint = mLastPoint = points.first().pos();
        pressEvent(mPressPoint);
        return true;
    }
    case QEvent::TouchUpdate:
        event->accept();
        for (QTouchEvent::TouchPoint const &point : static_cast<QTouchEvent *>(event)->touchPoints())
            if (point.id() == mTouchId)
                moveEvent(point.pos());
        return true;
    case QEvent::TouchEnd:
        event->accept();
        for (QTouchEvent::TouchPoint const &point : static_cast<QTouchEvent *>(event)->touchPoints()) {
            if (point.id() == mTouchId) {
                releaseEvent(point.pos());
                break;
            }
        }
        return true;
    default:
        return QGraphicsItem::sceneEvent(event);
    }
}

void SelectedRectItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    mPressPoint = mLastPoint = event->pos();
    pressEvent(event->pos());
}

void SelectedRectItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    moveEvent(event->pos());
}

void SelectedRectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    releaseEvent(event->pos());
}

SelectedRectItem::Part SelectedRectItem::partAt(QPointF const &point) const
{
    // The handles are tested before the box because each corner's reach also covers some of the
    // inside. On a frame so small that the reaches overlap, the earlier entry wins.
    QPair<Part, QPointF> const handles[] = {{TopLeft, mRect.topLeft()},
                                            {TopRight, mRect.topRight()},
                                            {BottomLeft, mRect.bottomLeft()},
                                            {BottomRight, mRect.bottomRight()},
                                            {RotateHandle, mRotatePoint}};
    for (auto const &handle : handles)
        if (near(point, handle.second))
            return handle.first;
    return mRect.contains(point) ? Inside : Nothing;
}

void SelectedRectItem::pressEvent(QPointF const &point)
{
    mPart = partAt(point);
    // The size at the press stays the base for the scale factors through the whole drag.
    mPressRect = mRect;
    qDebug() << "SelectedRectItem::pressEvent part" << mPart;
}

void SelectedRectItem::moveEvent(QPointF const &point)
{
    if (mPart == Nothing)
        return;
    // The first move starts the gesture. Repainting the frame's area now wipes the frame, since
    // paint draws nothing from here on.
    if (!mActing) {
        mActing = true;
        if (scene())
            scene()->update(mapRectToScene(boundingRect()));
    }
    // Hiding the bar also lets placeToolBar work out a new place after the gesture, because it
    // skips a visible bar.
    if (mToolProxy && mToolProxy->isVisible()) {
        mItemTool->clearCheck(nullptr);
        mToolProxy->hide();
    }
    // Must come before scaleTo changes mRect, or the scene keeps looking for the frame at its old
    // bounds.
    prepareGeometryChange();
    switch (mPart) {
    case Inside: {
        // mLastPoint stays at the press during a drag inside, so this is the whole way since then
        // and not one step. A press at x 10 followed by moves to 15 and 22 passes 5, then 12.
        // Cutting to whole numbers therefore does not add up from move to move.
        QPointF const offset = point - mLastPoint;
        if (mItemTool && mItemTool->isClone()) {
            cloneItems(offset);
        } else {
            for (BaseShapeObject *shape : shapes())
                shape->move(static_cast<int>(offset.x()), static_cast<int>(offset.y()));
        }
        if (scene())
            scene()->update();
        break;
    }
    case RotateHandle:
        rotateTo(point);
        break;
    default:
        scaleTo(point);
        break;
    }
    update();
}

void SelectedRectItem::scaleTo(QPointF const &point)
{
    // mRect already follows the drag, but the corner opposite the handle never moves, so the
    // anchor comes out the same at each step. With a box at 100,100 of 200 by 100, dragging the
    // top left corner to 50,75 gives the anchor 300,200, a size of 250 by 125 and factors of 1.25.
    double const x = mRect.x(), y = mRect.y(), w = mRect.width(), h = mRect.height();
    bool const left = mPart == TopLeft || mPart == BottomLeft;
    bool const top = mPart == TopLeft || mPart == TopRight;
    double width = left ? (x + w) - point.x() : point.x() - x;
    double height = top ? (y + h) - point.y() : point.y() - y;
    QPointF const anchor(left ? x + w : x, top ? y + h : y);
    double const minimum = sized(Nestra::FrameMinimumSide);
    // The minimum also catches a pointer that has crossed the anchor, where the side would turn
    // negative, so the items are never turned inside out.
    width = qMax(width, minimum);
    height = qMax(height, minimum);
    // Factors count from the press: a width of 200 dragged to 300 and then to 400 gives 1.5 and
    // then 2.
    double sx = width / mPressRect.width();
    double sy = height / mPressRect.height();
    // The smaller factor wins, so 2 and 1.5 become 1.5 for both. mRect still follows the pointer
    // on each axis until releaseEvent measures the items.
    if (mKeepAspect)
        sx = sy = qMin(sx, sy);
    if (sx == 1.0 && sy == 1.0)
        return;
    mRect = QRectF(left ? anchor.x() - width : anchor.x(), top ? anchor.y() - height : anchor.y(), width, height);
    for (BaseShapeObject *shape : shapes())
        shape->scale(sx, sy, anchor);
    if (scene())
        scene()->update();
}

void SelectedRectItem::rotateTo(QPointF const &point)
{
    // Unlike a move or a scale, each turn is a step. The frame turns along with the items, so the
    // next point arrives in turned coordinates, where mRotatePoint has not changed. A pointer at
    // 30 degrees and then at 40 gives angles of 30 and 10, which rotation() sums to 40.
    QPointF const centre = mRect.center();
    double const angle = getRotateAngle(centre, mRotatePoint, point);
    setTransformOriginPoint(centre);
    setRotation(rotation() + angle);
    for (BaseShapeObject *shape : shapes())
        shape->rotate(angle, centre);
    if (scene())
        scene()->update();
    mLastPoint = point;
}

double SelectedRectItem::getRotateAngle(QPointF const &m, QPointF const &a, QPointF const &b)
{
    return BoardGeometry::turnAngle(m, a, b);
}

void SelectedRectItem::releaseEvent(QPointF const &)
{
    // A plain click ends here, with no record and no signal.
    if (!mActing)
        return;
    // Kept in a variable because mPart is reset before the last test below.
    bool const cloning = mPart == Inside && mItemTool && mItemTool->isClone();
    if (cloning) {
        cloneFinish();
    } else {
        if (mPart == Inside)
            recordEach([](BaseShapeObject *shape) { return shape->MovePosChanged(); });
        else if (mPart == RotateHandle)
            recordEach([](BaseShapeObject *shape) { return shape->RotateChanged(); });
        else
            recordEach([](BaseShapeObject *shape) { return shape->ScaleChanged(); });
        // Measured after the records are made, so that the box fits the items as they are then.
        getSelectedRect();
        // The items have been turned themselves, so the frame goes back upright around their new
        // bounds.
        if (mPart == RotateHandle)
            setRotation(0);
        // Listeners here still find isActing() true and the grabbed part set; both are cleared
        // before the signal at the end.
        emit actionFinished();
    }
    mPart = Nothing;
    mActing = false;
    prepareGeometryChange();
    update();
    // cloneFinish has already sent this signal for a clone drag.
    if (!cloning)
        emit sceneChangedSingal();
}

void SelectedRectItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QPointF const at = event->pos();
    char const *picture = nullptr;
    // Opposite corners scale along the same diagonal and share a cursor. As in partAt, the handles
    // come before the inside.
    if (near(at, mRect.topLeft()) || near(at, mRect.bottomRight()))
        picture = Nestra::FallingDiagonalCursorPicture;
    else if (near(at, mRect.topRight()) || near(at, mRect.bottomLeft()))
        picture = Nestra::RisingDiagonalCursorPicture;
    else if (near(at, mRotatePoint))
        picture = Nestra::RotateCursorPicture;
    else if (mRect.contains(at))
        picture = Nestra::HoverCursorPicture;
    if (picture)
        setCursor(pictureCursor(picture, sized(Nestra::FrameCursorSize)));
    else
        setCursor(Qt::ArrowCursor);
}

void SelectedRectItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    setCursor(Qt::ArrowCursor);
}

MyScene *SelectedRectItem::myScene() const
{
    return qobject_cast<MyScene *>(scene());
}

QList<BaseShapeObject *> SelectedRectItem::shapes() const
{
    // A new list on each call, so a loop over it stays valid even if an item leaves mItems
    // meanwhile.
    QList<BaseShapeObject *> found;
    for (QGraphicsItem *item : mItems)
        if (auto *shape = dynamic_cast<BaseShapeObject *>(item))
            found.append(shape);
    return found;
}
