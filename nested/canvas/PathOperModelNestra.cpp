/*
 * Collects pen points into open strokes keyed by input identifier and hands them to the scene
 * together. A press opens a stroke, moves extend it, and finishDrawFun closes all of them, whether
 * the end comes from a release, the end of a touch or endOpenGesture. Positions are converted from
 * viewport to scene coordinates before they reach a stroke.
 */
#include "PathOperModelNestra.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "NestraConstants.h"
#include "PenGroupItem.h"
#include "PenItem.h"

#include <QDebug>
#include <QLineF>
#include <QMouseEvent>
#include <QTouchEvent>

namespace {
QPoint truncated(QPointF const &position)
{
    // The cast cuts towards zero: 10.9 becomes 10.
    return QPoint(static_cast<int>(position.x()), static_cast<int>(position.y()));
}
} // namespace

QPointF PathOperModelNestra::toScene(QPoint const &viewportPosition) const
{
    return mView ? mView->mapToScene(viewportPosition) : QPointF(viewportPosition);
}

void PathOperModelNestra::mousePressEvent(QMouseEvent *event)
{
    if (!event || !mScene)
        return;
    mMouseDown = true;
    pressPrivate(MouseId, toScene(event->pos()));
}

void PathOperModelNestra::mouseMoveEvent(QMouseEvent *event)
{
    if (mMouseDown)
        updatePos(MouseId, toScene(event->pos()));
}

void PathOperModelNestra::mouseReleaseEvent(QMouseEvent *)
{
    if (mMouseDown)
        finishDrawFun();
}

void PathOperModelNestra::touchBegine(QTouchEvent *event)
{
    mTouchActive = true;
    touchPrivate(event);
}

void PathOperModelNestra::touchUpdate(QTouchEvent *event)
{
    if (mTouchActive)
        touchPrivate(event);
}

void PathOperModelNestra::touchEnd(QTouchEvent *)
{
    if (!mTouchActive)
        return;
    mTouchActive = false;
    finishDrawFun();
}

void PathOperModelNestra::endOpenGesture()
{
    // Later updates of the same touch are ignored until the next touchBegine.
    mTouchActive = false;
    if (mMouseDown || !mGroups.isEmpty())
        finishDrawFun();
}

void PathOperModelNestra::Clear()
{
    mGroups.clear();
    mMouseDown = false;
}

void PathOperModelNestra::pressPrivate(int id, QPointF const &position)
{
    qDebug() << "touchid " << id;
    // A second press with an identifier still in use keeps the open stroke; replacing it would
    // lose the pointer to it.
    if (mGroups.contains(id) || !mScene)
        return;
    auto *group = new PenGroupItem(mPenStyle, mScene->getNextZIndex());
    group->setScene(mScene);
    group->setDataList({position});
    mGroups.insert(id, group);
}

void PathOperModelNestra::updatePos(int id, QPointF const &position)
{
    if (PenGroupItem *group = mGroups.value(id))
        group->addPnt(position);
}

void PathOperModelNestra::touchPrivate(QTouchEvent *event)
{
    for (QTouchEvent::TouchPoint const &point : event->touchPoints()) {
        switch (point.state()) {
        // The distance is measured between whole pixels: 10.1 to 11.9 counts as 1 and is too
        // short, 10.9 to 12.1 counts as 2 and passes.
        case Qt::TouchPointMoved:
            // A tiny move ends the handling of the whole event.
            if (QLineF(truncated(point.lastPos()), truncated(point.pos())).length() < Nestra::TouchMoveThreshold)
                return;
            updatePos(point.id(), toScene(truncated(point.pos())));
            break;
        case Qt::TouchPointPressed:
            pressPrivate(point.id(), toScene(truncated(point.pos())));
            break;
        // A lifted finger's stroke stays open here until the whole touch ends.
        default:
            break;
        }
    }
}

void PathOperModelNestra::finishDrawFun()
{
    // The strokes are copied and the map emptied before the handover, so a repeated call finds
    // nothing to register twice.
    auto const groups = mGroups;
    Clear();
    if (!mScene)
        return;
    for (PenGroupItem *group : groups) {
        if (!group)
            continue;
        // A stroke whose pieces were all taken away has nothing to register.
        if (group->getPenPathItemList().isEmpty())
            delete group;
        else
            mScene->addPenItems(group->getPenPathItemList(), false, false);
    }
    // An empty rectangle makes Qt redraw the whole scene.
    mScene->update(QRectF());
    mScene->sendSceneChanged();
}
