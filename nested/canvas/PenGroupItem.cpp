/*
 * Turns the growing list of input points into painted pieces. Each change of the points asks the
 * shaper for one step, which adds a dot, extends or starts a body piece, or redraws the tail.
 * mPenItems holds the pieces in stroke order, while mBodyItem and mTailItems point at some of the
 * same pieces so that they can be reshaped. setScene has to come before the points, because a
 * piece made without a scene is put in none.
 */
#include "PenGroupItem.h"
#include "MyScene.h"
#include "PenItem.h"

PenGroupItem::PenGroupItem(PenStyle const &style, int z)
    : BaseShapeObject(ShapeTypePen, 0)
    , mShaper(BoardGeometry::TaperBase::StrokeWidth)
    , mPenStyle(style)
{
    setPen(QPen(QBrush(style.color), style.width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    setFlag(ItemIsSelectable);
    setZValue(z);
    mShaper.setWidth(style.width);
}

void PenGroupItem::setScene(MyScene *scene)
{
    if (scene)
        mScene = scene;
}

void PenGroupItem::removeFromGroup(PenItem *piece)
{
    mPenItems.removeOne(piece);
}

void PenGroupItem::removeAtFromGroup(int index)
{
    if (index >= 0 && index < mPenItems.size())
        mPenItems.removeAt(index);
}

void PenGroupItem::insertPenPathItem(PenItem *piece, int index)
{
    // The back pointer lets a single piece find its whole stroke when it is dragged or selected.
    piece->setGroup(this);
    mPenItems.insert(qBound(0, index, mPenItems.size()), piece);
}

void PenGroupItem::appendPenPathItem(PenItem *piece)
{
    piece->setGroup(this);
    mPenItems.append(piece);
}

void PenGroupItem::setDataList(QList<QPointF> const &points)
{
    mPoints = points;
    PntListChanged();
}

void PenGroupItem::addPnt(QPointF const &point)
{
    mPoints.append(point);
    PntListChanged();
}

PenItem *PenGroupItem::addPathToScene(int width, QPainterPath const &path)
{
    return makePiece(width, path, mPenItems.size());
}

// The index counts within mPenItems. With 5 pieces of which 2 are tail, PntListChanged passes 3
// for a new body piece, which puts it ahead of both tail pieces.
PenItem *PenGroupItem::makePiece(int width, QPainterPath const &path, int index)
{
    auto *piece = new PenItem(mPenStyle, static_cast<int>(zValue()));
    piece->setPenWidth(width);
    piece->setPath(path);
    insertPenPathItem(piece, index);
    if (mScene)
        mScene->addItem(piece);
    return piece;
}

void PenGroupItem::PntListChanged()
{
    using BoardGeometry::BodyChange;
    using BoardGeometry::StrokeStep;
    StrokeStep step = mShaper.pointsChanged(mPoints, !mPenItems.isEmpty());
    switch (step.kind) {
    case StrokeStep::Kind::Nothing:
        return;
    case StrokeStep::Kind::Dot: {
        PenItem *dot = addPathToScene(step.dotWidth, step.dot);
        // The flag makes the piece fill its path instead of stroking it; setting it does not
        // repaint, hence the update.
        dot->setSinglePnt(true);
        dot->update();
        return;
    }
    case StrokeStep::Kind::Line:
        break;
    }
    if (step.replacesDot) {
        PenItem *dot = mPenItems.first();
        // The dot leaves the list before it is deleted, so no dangling pointer stays behind.
        removeFromGroup(dot);
        delete dot;
    }
    // A local copy, so that the pointer handed to settle stays valid for the whole call.
    QPainterPath const body = mBodyItem ? mBodyItem->getPath() : QPainterPath();
    mShaper.settle(step, mBodyItem ? &body : nullptr);
    // Body pieces come before the tail in the piece list.
    if (step.body == BodyChange::Extend)
        mBodyItem->setPath(step.bodyPath);
    else if (step.body == BodyChange::StartNew)
        mBodyItem = makePiece(mPenStyle.width, step.bodyPath, mPenItems.size() - mTailItems.size());
    if (!step.tail.isEmpty())
        shapeTail(step.tail);
}

// The tail pieces are reshaped in place: the same list of pieces and widths
// as if the old tail had been deleted and a new one made.
void PenGroupItem::shapeTail(QList<BoardGeometry::TailStretch> const &stretches)
{
    // With 3 old pieces and 2 stretches the last piece is dropped from both lists and then
    // deleted, and the first two are reshaped.
    while (mTailItems.size() > stretches.size()) {
        PenItem *surplus = mTailItems.takeLast();
        removeFromGroup(surplus);
        delete surplus;
    }
    for (int j = 0; j < stretches.size(); ++j) {
        auto const &stretch = stretches.at(j);
        if (j < mTailItems.size()) {
            mTailItems.at(j)->setPenWidth(stretch.width);
            mTailItems.at(j)->setPath(stretch.path);
        } else {
            mTailItems.append(addPathToScene(stretch.width, stretch.path));
        }
    }
}
