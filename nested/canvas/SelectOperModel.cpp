/*
 * Turns a mouse drag or a one-finger drag into a rubber band and then into a framed selection. A
 * press drops the old frame and, over empty canvas, sets the start; moves span the band; the end
 * hides it and picks the items under it unless it is too small. Mouse and touch share spanBand and
 * endBand but convert positions differently. mSelectItems refers to the picked items without
 * owning them, and the rubber band item is reused from one gesture to the next until Finish
 * deletes it.
 */
#include "SelectOperModel.h"
#include "BaseShapeObject.h"
#include "CommonUITool.h"
#include "MyScene.h"
#include "NestraConstants.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "SelectedRectItem.h"

#include <QDebug>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPen>
#include <QTimer>
#include <QTouchEvent>
#include <QtMath>

namespace {
// Mouse positions round to the nearest pixel, halves upward.
QPoint roundedPosition(QMouseEvent const *event)
{
    // Flooring after adding a half sends 10.5 to 11 and -2.5 to -2.
    return QPoint(qFloor(event->localPos().x() + 0.5), qFloor(event->localPos().y() + 0.5));
}

// Touch positions are truncated toward zero.
QPoint truncatedPosition(QPointF const &position)
{
    return QPoint(static_cast<int>(position.x()), static_cast<int>(position.y()));
}
} // namespace

void SelectOperModel::Finish()
{
    unselectPicked();
    if (mRubberBand) {
        if (mRubberBand->scene())
            mRubberBand->scene()->removeItem(mRubberBand);
        delete mRubberBand;
        mRubberBand = nullptr;
    }
    if (mSelectedRect) {
        mSelectedRect->setSelectItemsSelected(false);
        if (mSelectedRect->scene())
            mSelectedRect->scene()->removeItem(mSelectedRect);
        delete mSelectedRect;
        mSelectedRect = nullptr;
    }
    mIsPressed = false;
    mTouchStarted = false;
}

void SelectOperModel::unselectPicked()
{
    for (QGraphicsItem *item : qAsConst(mSelectItems)) {
        item->setSelected(false);
        // Without this, an item picked again would carry a second connection.
        if (auto *shape = dynamic_cast<BaseShapeObject *>(item))
            disconnect(shape, &QObject::destroyed, this, nullptr);
    }
    mSelectItems.clear();
}

// An item that dies while picked (its page removed) leaves the list.
void SelectOperModel::pick(QGraphicsItem *item)
{
    mSelectItems.append(item);
    // The lambda merely compares the captured pointer and never follows it, since the item is
    // already being destroyed when the signal arrives.
    if (auto *shape = dynamic_cast<BaseShapeObject *>(item))
        connect(shape, &QObject::destroyed, this, [this, item] { mSelectItems.removeAll(item); });
}

bool SelectOperModel::IsPressInItem(int x, int y) const
{
    if (!mScene)
        return false;
    QPainterPath probe;
    probe.addEllipse(QRectF(x - 1, y - 1, 2, 2));
    return !mScene->items(probe).isEmpty();
}

void SelectOperModel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // This takes the old frame out of the scene before the probe below, so the frame cannot count
    // as an item under the press.
    clearSelectItem();
    QPoint const at = roundedPosition(event);
    if (IsPressInItem(at.x(), at.y()))
        return;
    mIsPressed = true;
    mStart = at;
    mBand = QRect(at, at);
    initSelectRectItem();
}

void SelectOperModel::mouseMoveEvent(QMouseEvent *event)
{
    if (mIsPressed)
        spanBand(roundedPosition(event));
}

void SelectOperModel::mouseReleaseEvent(QMouseEvent *)
{
    // A press on an item or a dropped gesture leaves the flag down, and its release must not
    // select anything.
    if (!mIsPressed)
        return;
    mIsPressed = false;
    endBand();
}

void SelectOperModel::touchBegine(QTouchEvent *event)
{
    if (event->touchPoints().isEmpty())
        return;
    QTouchEvent::TouchPoint const &first = event->touchPoints().first();
    QPoint const at = truncatedPosition(first.pos());
    clearSelectItem();
    if (IsPressInItem(at.x(), at.y()))
        return;
    mTouchStarted = true;
    // Later events are matched by this id, so further fingers do not disturb the band.
    mTouchId = first.id();
    touchPrivate(event);
}

void SelectOperModel::touchUpdate(QTouchEvent *event)
{
    if (mTouchStarted)
        touchPrivate(event);
}

void SelectOperModel::touchPrivate(QTouchEvent *event)
{
    for (QTouchEvent::TouchPoint const &point : event->touchPoints()) {
        if (point.id() != mTouchId)
            continue;
        QPoint const at = truncatedPosition(point.pos());
        if (point.state() == Qt::TouchPointPressed) {
            mStart = at;
            mBand = QRect(at, at);
            initSelectRectItem();
        } else if (point.state() == Qt::TouchPointMoved) {
            QPointF const offset = point.pos() - QPointF(mStart);
            // The offset is truncated, not the position: with the start at 10 and the finger at
            // 7.5, -2.5 becomes -2 and the band ends at 8, where truncating the position would
            // give 7.
            spanBand(mStart + QPoint(static_cast<int>(offset.x()), static_cast<int>(offset.y())));
        }
    }
}

void SelectOperModel::touchEnd(QTouchEvent *)
{
    mTouchStarted = false;
    endBand();
}

void SelectOperModel::endOpenGesture()
{
    if (!mIsPressed && !mTouchStarted)
        return;
    // With both flags down, further moves no longer span the band.
    mIsPressed = false;
    mTouchStarted = false;
    if (mRubberBand)
        mRubberBand->hide();
}

void SelectOperModel::spanBand(QPoint const &end)
{
    // Normalizing keeps the width and height positive when the drag runs left of or above the
    // start.
    mBand = QRect(mStart, end).normalized();
    if (mRubberBand) {
        mRubberBand->setRect(mBand.left(), mBand.top(), mBand.width(), mBand.height());
        mRubberBand->update();
    }
}

// Decides between selecting and clearing. A band from 10 to 12 has a difference of 2 and counts; a
// click without a move gives 0 for a newly made band and -1 for a reused one, and selects nothing.
void SelectOperModel::endBand()
{
    if (mRubberBand)
        mRubberBand->hide();
    if (mScene)
        mScene->update();
    // The band covers at least 3 x 3 pixels.
    if (mBand.right() - mBand.left() > 1 && mBand.bottom() - mBand.top() > 1)
        selectSceneItem();
    else
        clearSelectItem();
}

void SelectOperModel::initSelectRectItem()
{
    if (mRubberBand) {
        mRubberBand->show();
        // The band of the last gesture is forgotten, so that a plain click cannot select its area
        // again. mStart is kept, and the next move spans from it.
        mBand = QRect();
        mRubberBand->setRect(0, 0, 0, 0);
        return;
    }
    if (!mScene)
        return;
    mRubberBand = new QGraphicsRectItem(mBand.left(), mBand.top(), mBand.width(), mBand.height());
    mRubberBand->setZValue(mScene->getNextZIndex() + Nestra::SelectionZAbove);
    mRubberBand->setPen(QPen(QBrush(Nestra::RubberBandColor), CommonUITool::GetNewSize(Nestra::FrameLineWidth),
                             Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    mRubberBand->setBrush(Qt::NoBrush);
    mScene->addItem(mRubberBand);
    mScene->update();
}

void SelectOperModel::clearSelectItem()
{
    if (!mSelectedRect)
        return;
    mSelectedRect->hide();
    // Deletion waits for the event loop, while the pointer is cleared at once so that the code
    // after this sees no frame. Removal from the scene hands the frame back to this class, which
    // therefore has to free it.
    mSelectedRect->deleteLater();
    if (mSelectedRect->scene())
        mSelectedRect->scene()->removeItem(mSelectedRect);
    mSelectedRect = nullptr;
    // Reported last, when the frame is already out of the scene.
    if (mScene)
        mScene->sendSceneChanged();
}

void SelectOperModel::deleteSelectItem()
{
    if (!mSelectedRect)
        return;
    mSelectedRect->hide();
    if (mSelectedRect->scene())
        mSelectedRect->scene()->removeItem(mSelectedRect);
    // This slot runs from the frame's own signal, so the frame must outlive the call and cannot be
    // deleted directly.
    mSelectedRect->deleteLater();
    mSelectedRect = nullptr;
}

void SelectOperModel::selectSceneItem()
{
    if (!mScene)
        return;
    // Items of the previous pick are still marked and connected, as dropping the frame does not
    // touch them.
    unselectPicked();
    // The right and bottom of a QRect are inclusive, hence the added 1: a band from 10 to 12 is 3
    // pixels wide.
    QRectF const area(mBand.left(), mBand.top(), mBand.right() - mBand.left() + 1, mBand.bottom() - mBand.top() + 1);
    QList<PenGroupItem *> strokes;
    for (QGraphicsItem *candidate : mScene->items(area, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (candidate->type() == PenItem::Type) {
            auto *piece = static_cast<PenItem *>(candidate);
            piece->setSelected(true);
            // Several pieces of one stroke may lie under the band, but the stroke is noted once.
            if (piece->group() && !strokes.contains(piece->group()))
                strokes.append(piece->group());
        } else if (candidate->flags() & QGraphicsItem::ItemIsSelectable) {
            pick(candidate);
            candidate->setSelected(true);
        }
    }
    // Any piece under the band picks its whole stroke.
    for (PenGroupItem *stroke : qAsConst(strokes)) {
        // Pieces outside the band join the list as well, so the frame gets the complete stroke.
        for (PenItem *piece : stroke->getPenPathItemList())
            if (!mSelectItems.contains(piece))
                pick(piece);
    }
    if (mSelectedRect) {
        mSelectedRect->hide();
        if (mSelectedRect->scene())
            mSelectedRect->scene()->removeItem(mSelectedRect);
        delete mSelectedRect;
        mSelectedRect = nullptr;
        mScene->update();
    }
    qDebug() << "SelectOperModel::selectSceneItem picked" << mSelectItems.size();
    if (mSelectItems.isEmpty())
        return;
    mSelectedRect = new SelectedRectItem(mSelectItems, nullptr);
    mSelectedRect->setZValue(mScene->getNextZIndex() + Nestra::SelectionZAbove);
    connect(mSelectedRect, &SelectedRectItem::deleteMyself, this, &SelectOperModel::deleteSelectItem);
    MyScene *scene = mScene;
    connect(mSelectedRect, &SelectedRectItem::sceneChangedSingal, scene, &MyScene::sendSceneChanged);
    mScene->addItem(mSelectedRect);
    mSelectedRect->setSelected(true);
    // With this object as context the call is dropped if the object dies first; the scene is
    // checked again because it may be gone by then.
    QTimer::singleShot(Nestra::SelectionRefreshDelayMs, this, [this] {
        if (mScene)
            mScene->sendSceneChanged();
    });
}
