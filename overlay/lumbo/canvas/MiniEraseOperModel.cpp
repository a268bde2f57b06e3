/*
 * Turns a press and the moves after it into a series of erase steps on the stroke pieces of the
 * scene. The first press or touch builds the picture and the probe, and later ones reuse them.
 * Each step sweeps the picture's rectangle from the previous position to the current one, finds
 * the pieces under that area through the probe and cuts them one by one. A release takes both
 * items out of the scene but keeps them for the next press.
 */
#include "MiniEraseOperModel.h"
#include "Common.h"
#include "LumboConstants.h"
#include "MiniPathItem.h"
#include "MyMiniGraphicsScene.h"
#include "geometry/EraserGeometry.h"
#include "geometry/PieceCut.h"

#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QMouseEvent>
#include <QTouchEvent>

MiniEraseOperModel::MiniEraseOperModel()
    : BaseOperation(EraserOperation)
    , mEraserSize(Common::getInstance()->getNewSize(Lumbo::EraserSize))
    , mSourcePicture(Lumbo::EraserPicture)
{
}

MiniEraseOperModel::~MiniEraseOperModel()
{
    // A scene deletes the items still in it when it is destroyed, so an eraser whose items are in
    // the scene must be destroyed first.
    delete mPicture;
    delete mProbe;
}

void MiniEraseOperModel::initEarse(QPointF const &pos)
{
    // Without a scene nothing is built and mPicture stays null, which is what the move and touch
    // handlers test before they do anything.
    if (!mScene || mPicture)
        return;
    QPixmap picture = mSourcePicture.scaled(mEraserSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // One picture pixel per screen pixel, whatever the file's "@2x" name says.
    picture.setDevicePixelRatio(1.0);
    mPicture = new QGraphicsPixmapItem(picture);
    mPicture->setZValue(Lumbo::EraserPictureZ);
    mPicture->setOffset(pos);
    QRectF const bounds = mPicture->boundingRect();
    mHalfSize = QSize(static_cast<int>(0.5 * bounds.width()), static_cast<int>(0.5 * bounds.height()));
    if (!mProbe) {
        mProbe = new QGraphicsPathItem;
        mProbe->setPen(QPen(QBrush(Qt::white), Lumbo::EraserProbeWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    }
}

void MiniEraseOperModel::putIntoScene()
{
    if (mPicture->scene() != mScene)
        mScene->addItem(mPicture);
    if (mProbe->scene() != mScene)
        mScene->addItem(mProbe);
}

void MiniEraseOperModel::takeOutOfScene()
{
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(mPicture), static_cast<QGraphicsItem *>(mProbe)}) {
        if (item && item->scene())
            item->scene()->removeItem(item);
    }
}

void MiniEraseOperModel::centrePicture(QPointF const &pos)
{
    // Only the offset changes, while the item's own position stays at the origin, so
    // boundingRect() gives the picture's rectangle in scene coordinates, as earse() needs. At
    // ratio 1.0 the half size is 50 x 75, and a pointer at (300, 200) puts the top left corner at
    // (250, 125).
    mPicture->setOffset(pos - QPointF(mHalfSize.width(), mHalfSize.height()));
}

void MiniEraseOperModel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !mScene)
        return;
    QPointF const pos(qRound(event->localPos().x()), qRound(event->localPos().y()));
    initEarse(pos);
    putIntoScene();
    centrePicture(pos);
    // Equal positions make the first step cover just the place of the press, not a sweep from
    // where the last erasing ended.
    mPrevious = mCurrent = pos;
    earse();
}

void MiniEraseOperModel::mouseMoveEvent(QMouseEvent *event)
{
    if (!mPicture)
        return;
    QPointF const pos(qRound(event->localPos().x()), qRound(event->localPos().y()));
    centrePicture(pos);
    mCurrent = pos;
    earse();
    // Moved on only after the cut, because earse() reads both ends of the stretch from the
    // members.
    mPrevious = pos;
}

void MiniEraseOperModel::mouseReleaseEvent(QMouseEvent *)
{
    takeOutOfScene();
}

void MiniEraseOperModel::touchBegine(QTouchEvent *event)
{
    if (event->touchPoints().isEmpty())
        return;
    QTouchEvent::TouchPoint const &first = event->touchPoints().first();
    initEarse(first.pos());
    // Other fingers are ignored: touchPrivate skips every point with a different identifier.
    mTouchId = first.id();
    mTouchOpen = true;
    mPrevious = mCurrent = first.pos();
    touchPrivate(event);
}

void MiniEraseOperModel::touchUpdate(QTouchEvent *event)
{
    touchPrivate(event);
}

void MiniEraseOperModel::touchEnd(QTouchEvent *)
{
    takeOutOfScene();
    mTouchOpen = false;
}

void MiniEraseOperModel::touchPrivate(QTouchEvent *event)
{
    if (!mPicture)
        return;
    for (QTouchEvent::TouchPoint const &point : event->touchPoints()) {
        if (point.id() != mTouchId)
            continue;
        // A touch's opening event reports its point as pressed, so touchBegine makes the first cut
        // through this branch.
        if (point.state() == Qt::TouchPointPressed) {
            putIntoScene();
            centrePicture(point.pos());
            mCurrent = mPrevious = point.pos();
            earse();
        } else if (point.state() == Qt::TouchPointMoved && mTouchOpen) {
            centrePicture(point.pos());
            mCurrent = point.pos();
            earse();
            mPrevious = point.pos();
        }
    }
}

// The probe must be in the scene before this runs, because an item outside a scene collides with
// nothing. A mouse move after the release therefore cuts no piece.
void MiniEraseOperModel::earse()
{
    QPainterPath swept;
    BoardGeometry::getEarsePath(swept, mPicture->boundingRect(), mPrevious, mCurrent);
    mProbe->setPath(swept);
    mProbe->show();
    mProbe->update();
    QList<MiniPathItem *> emptied;
    // Pieces made by this step are looked at by the next one only.
    for (QGraphicsItem *candidate : mProbe->collidingItems(Qt::IntersectsItemShape)) {
        // The hits can include the eraser's own picture; the cast lets only stroke pieces through.
        if (auto *piece = dynamic_cast<MiniPathItem *>(candidate))
            cutPiece(piece, emptied);
    }
    if (mScene) {
        // Emptied pieces are destroyed together after the loop, so the list being walked never
        // holds a deleted item and listeners are told once per step.
        mScene->discardPieces(emptied);
        // Hidden between steps, so the probe's white outline is not painted over the board.
        mProbe->hide();
        mScene->update();
    }
}

void MiniEraseOperModel::cutPiece(MiniPathItem *piece, QList<MiniPathItem *> &emptied)
{
    BoardGeometry::PieceCutRule const rule{0.0, BoardGeometry::PointJoin::Fuzzy, false};
    BoardGeometry::EraserMove const move{mPicture->boundingRect(), mPrevious, mCurrent};
    BoardGeometry::PieceCut const cut = BoardGeometry::cutPiece(piece->getPolygon(), move, rule);
    if (cut.resultList.isEmpty()) {
        emptied.append(piece);
        return;
    }
    // The first remaining polyline stays in the original item, so pointers to it held elsewhere
    // remain valid. Each further one gets a new item with the same pen and z value: a piece cut
    // through the middle into two ends as this item plus one new one.
    QPainterPath first;
    first.addPolygon(cut.resultList.first());
    piece->setPath(first);
    QPen const pen = piece->pen();
    auto const z = static_cast<qint64>(piece->zValue());
    for (int i = 1; i < cut.resultList.size(); ++i) {
        auto *part = new MiniPathItem;
        part->setPen(pen);
        QPainterPath path;
        path.addPolygon(cut.resultList.at(i));
        part->setPath(path);
        part->setZValue(z);
        mScene->addItem(part);
    }
}
