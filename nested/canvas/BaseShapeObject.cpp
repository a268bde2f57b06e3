/*
 * Transforms, paints and drags an item by means of two paths: transforms in progress rewrite
 * mPath, and a commit call folds the result into mOriPath and returns an undo record. move, scale
 * and the flips start from mOriPath at every call, while rotate builds on mPath. A direct drag
 * runs press, move, release: the press marks the start, each move shifts the whole drag group, and
 * the release commits it and hands the records to RecordManager. Undo and Redo apply such records
 * to both paths, the border or the z value.
 */
#include "BaseShapeObject.h"
#include "CommonUITool.h"
#include "NestraConstants.h"
#include "PictureCursor.h"
#include "RecordManager.h"
#include "ShapeRecords.h"
#include "SizeControl.h"
#include "UserOperationType.h"

#include <QCursor>
#include <QDebug>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>
#include <QtMath>

namespace {
// Qt applies the factors left to right: centre to origin, transform, and back. With centre (10, 0)
// and a scale of 2, x = 15 becomes 5, then 10, then 20, and the centre itself stays put.
QTransform aboutCenter(QPointF const &center, QTransform const &transform)
{
    return QTransform::fromTranslate(-center.x(), -center.y()) * transform *
           QTransform::fromTranslate(center.x(), center.y());
}

bool inSelectionMode()
{
    return CommonUITool::CurOperationModel == UserOperationSelect;
}

// Records of these types concern the page, not the item.
bool isPageRecord(BaseRecord const *record)
{
    return record->type == RecordShapeAdded || record->type == RecordShapeDeleted || record->type == RecordReserved;
}

QCursor hoverCursor()
{
    return pictureCursor(Nestra::HoverCursorPicture, SizeControl::getInstance()->getNewSize(Nestra::HoverCursorSize));
}
} // namespace

BaseShapeObject::BaseShapeObject(ShapeType shapeType, int)
    : mShapeType(shapeType)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setAcceptTouchEvents(true);
}

QRectF BaseShapeObject::boundingRect() const
{
    QPainterPathStroker stroker;
    stroker.setWidth(mPen.widthF());
    return stroker.createStroke(mPath).boundingRect();
}

void BaseShapeObject::paint(QPainter *painter, QStyleOptionGraphicsItem const *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The fill goes first so that the inner half of the outline, which straddles the path, stays
    // visible on top of it.
    if (!mFillStyle.noFill && mFillStyle.color.alpha() != 0)
        painter->fillPath(mPath, QBrush(mFillStyle.color));
    QPen const outline(QBrush(mPen.color()), mPen.widthF(), mPen.style(), Qt::RoundCap, Qt::RoundJoin);
    painter->strokePath(mPath, outline);
}

void BaseShapeObject::setPen(QPen const &pen)
{
    prepareGeometryChange();
    mPen = pen;
    // Kept in step with the pen because BorderChanged records mBorderStyle as the border that undo
    // restores.
    mBorderStyle.width = pen.width();
    mBorderStyle.color = pen.color();
    mBorderStyle.style = pen.style();
}

// The offset counts from the committed path, not from the last call: move(5, 0) followed by
// move(8, 0) leaves the item 8 to the right, not 13.
void BaseShapeObject::move(int dx, int dy)
{
    mMoveX = dx;
    mMoveY = dy;
    mPath = mOriPath.translated(dx, dy);
    UpdatePath();
}

void BaseShapeObject::scale(double sx, double sy, QPointF const &center)
{
    mScaleX = sx;
    mScaleY = sy;
    mScaleCenter = center;
    scalePath(mOriPath, mPath, sx, sy, center);
    UpdatePath();
}

void BaseShapeObject::scalePath(QPainterPath const &src, QPainterPath &dst, double sx, double sy, QPointF const &center)
{
    dst = aboutCenter(center, QTransform::fromScale(sx, sy)).map(src);
}

// Until a commit the turn lives in mPath alone; a move, scale or flip made before that starts from
// mOriPath and drops it.
void BaseShapeObject::rotate(double angle, QPointF const &center)
{
    mPath = aboutCenter(center, QTransform().rotate(angle)).map(mPath);
    UpdatePath();
}

// Mirrors x about the centre: with center.x() at 100, a point at 130 lands on 70. A second call
// without a commit gives the same result rather than flipping back.
void BaseShapeObject::flipItemHorizontal(QPointF const &center)
{
    mPath = aboutCenter(center, QTransform::fromScale(-1, 1)).map(mOriPath);
    UpdatePath();
}

void BaseShapeObject::flipItemVertical(QPointF const &center)
{
    mPath = aboutCenter(center, QTransform::fromScale(1, -1)).map(mOriPath);
    UpdatePath();
}

void BaseShapeObject::Clone(BaseShapeObject *target) const
{
    if (!target)
        return;
    target->prepareGeometryChange();
    target->mShapeType = mShapeType;
    target->mPropertyFlags = mPropertyFlags;
    target->mBorderStyle = mBorderStyle;
    target->mFillStyle = mFillStyle;
    target->mOriPath = mOriPath;
    target->mPath = mPath;
    target->mPen = mPen;
    target->mBrush = mBrush;
    target->mMoveX = mMoveX;
    target->mMoveY = mMoveY;
}

// Folds the offset into the committed path and zeroes it, so that a second commit records (0, 0)
// instead of moving the item twice. mPath is then reset from mOriPath, so a scale or turn not yet
// committed is lost here.
BaseRecord *BaseShapeObject::MovePosChanged()
{
    auto *record = new PosChangedRecord;
    record->setMovePos(QPointF(mMoveX, mMoveY));
    mOriPath.translate(mMoveX, mMoveY);
    mPath = mOriPath;
    mMoveX = 0;
    mMoveY = 0;
    UpdatePath();
    updateFromRecord();
    return record;
}

BaseRecord *BaseShapeObject::ScaleChanged()
{
    BaseRecord *record = pathChanged();
    UpdatePath();
    return record;
}

BaseRecord *BaseShapeObject::RotateChanged()
{
    BaseRecord *record = pathChanged();
    UpdatePath();
    return record;
}

BaseRecord *BaseShapeObject::pathChanged()
{
    auto *record = new PathChangedRecord;
    // Both paths must reach the record before mOriPath is overwritten, or the old path would equal
    // the new one.
    record->setPath(mOriPath, mPath);
    mOriPath = mPath;
    return record;
}

BaseRecord *BaseShapeObject::BorderChanged(int width, QColor const &color, Qt::PenStyle style)
{
    BorderStyle const changed{width, color, style};
    auto *record = new BorderChangedRecord;
    record->setBorderData(changed, mBorderStyle);
    applyBorder(changed);
    updateFromRecord();
    return record;
}

BaseRecord *BaseShapeObject::ZValueChanged(int z)
{
    auto *record = new ZIndexChanegedRecord;
    record->setZIndex(zValue(), z);
    setZValue(z);
    return record;
}

void BaseShapeObject::AfterCloneMove()
{
    // The placed copy starts at rest: a later tap must not move it again.
    mOriPath = mPath;
    mMoveX = 0;
    mMoveY = 0;
    UpdatePath();
}

void BaseShapeObject::applyBorder(BorderStyle const &border)
{
    prepareGeometryChange();
    mBorderStyle = border;
    mPen.setWidth(border.width);
    mPen.setColor(border.color);
    mPen.setStyle(border.style);
    update();
}

void BaseShapeObject::applyPathRecord(QPainterPath const &path)
{
    mOriPath = path;
    mPath = mOriPath;
    UpdatePath();
}

// Move records are relative and are undone by the opposite shift, so they rely on records being
// taken back in reverse order; path, border and z records restore stored values outright. For a
// move record of (30, 10) the path shifts by (-30, -10). Types without a case change nothing here
// but still reach updateFromRecord().
void BaseShapeObject::Undo(BaseRecord *record)
{
    if (!record || isPageRecord(record))
        return;
    switch (record->type) {
    case RecordShapeMoved:
        mOriPath.translate(-static_cast<PosChangedRecord *>(record)->getMovePos());
        mPath = mOriPath;
        UpdatePath();
        break;
    case RecordPathChanged:
        qDebug() << "  BaseShapeObject::Undo ,record type is PathChanged";
        applyPathRecord(static_cast<PathChangedRecord *>(record)->getOldPath());
        break;
    case RecordBorderChanged:
        applyBorder(static_cast<BorderChangedRecord *>(record)->getOldBorder());
        break;
    case RecordZIndexChanged:
        qDebug() << "  BaseShapeObject::Undo ,record type is ZIndexChange";
        setZValue(static_cast<ZIndexChanegedRecord *>(record)->getOldZIndex());
        break;
    default:
        break;
    }
    updateFromRecord();
}

void BaseShapeObject::Redo(BaseRecord *record)
{
    if (!record || isPageRecord(record))
        return;
    switch (record->type) {
    case RecordShapeMoved:
        qDebug() << "  BaseShapeObject::Redo ,record type is MoveChanged";
        mOriPath.translate(static_cast<PosChangedRecord *>(record)->getMovePos());
        mPath = mOriPath;
        UpdatePath();
        break;
    case RecordPathChanged:
        qDebug() << "  BaseShapeObject::Redo ,record type is PathChanged";
        applyPathRecord(static_cast<PathChangedRecord *>(record)->getNewPath());
        break;
    case RecordBorderChanged:
        qDebug() << "  BaseShapeObject::Redo ,record type is BorderStyleChange";
        applyBorder(static_cast<BorderChangedRecord *>(record)->getNewBorder());
        break;
    case RecordZIndexChanged:
        qDebug() << "  BaseShapeObject::Redo ,record type is ZIndexChange";
        setZValue(static_cast<ZIndexChanegedRecord *>(record)->getNewZIndex());
        break;
    default:
        break;
    }
    updateFromRecord();
}

QList<BaseShapeObject *> BaseShapeObject::dragGroup()
{
    return {this};
}

void BaseShapeObject::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    qDebug() << " --- ---BaseShapeObject::mousePressEvent ";
    mPressed = false;
    if (inSelectionMode() && (flags() & ItemIsSelectable)) {
        mPressed = true;
        // The item itself stays at (0, 0), so this is a scene position too and does not shift
        // while the paths move.
        mPressPos = event->pos();
    }
    event->accept();
}

void BaseShapeObject::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Leaving selection mode during a drag freezes the items where they are; the release still
    // commits that offset, as it checks only mPressed.
    if (!mPressed || !inSelectionMode())
        return;
    QPointF const offset = event->pos() - mPressPos;
    if (qAbs(offset.x()) <= Nestra::DragThreshold && qAbs(offset.y()) <= Nestra::DragThreshold)
        return;
    // The cast drops fractions, 7.9 becoming 7, but the error does not build up, since every
    // offset is measured from the press.
    for (BaseShapeObject *item : dragGroup())
        item->move(static_cast<int>(offset.x()), static_cast<int>(offset.y()));
}

void BaseShapeObject::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    qDebug() << " --- ---BaseShapeObject::mouseReleaseEvent ";
    if (!mPressed)
        return;
    if (type() != PenPieceType) {
        RecordManager::getInstance()->AddRecord(mShapeID, MovePosChanged());
    } else {
        // One group for the whole stroke, so that a single undo step takes back all its pieces.
        ShapeOperRecord records;
        for (BaseShapeObject *item : dragGroup()) {
            BaseRecord *record = item->MovePosChanged();
            records.append({item->shapeID(), record->type, record});
        }
        RecordManager::getInstance()->AddMultiRecord(records);
    }
    mPressed = false;
    emit posChanged();
}

void BaseShapeObject::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    if (isSelected() || !inSelectionMode()) {
        QGraphicsItem::hoverMoveEvent(event);
        return;
    }
    if (shape().contains(event->pos()))
        setCursor(hoverCursor());
    else
        setCursor(Qt::ArrowCursor);
}

void BaseShapeObject::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (isSelected() || !inSelectionMode()) {
        QGraphicsItem::hoverLeaveEvent(event);
        return;
    }
    setCursor(Qt::ArrowCursor);
}
