#pragma once

#include "BaseOperation.h"
#include "BaseRecord.h"

#include <QPointF>
#include <QPointer>
#include <QSize>

class PenGroupItem;
class PenItem;
class QGraphicsPathItem;
class QGraphicsPixmapItem;

// The nested board's eraser. During a mouse gesture or a one-finger touch
// gesture it shows the eraser picture centred under the pointer and cuts the
// pen pieces that the picture's rectangle swept since the previous position.
// Other items are never changed. Each gesture is one undo step: when it ends,
// every touched stroke is split where its pieces no longer join.
class EarseOperModel : public BaseOperation
{
    Q_OBJECT
public:
    EarseOperModel();

    void Finish() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchBegine(QTouchEvent *event) override;
    void touchUpdate(QTouchEvent *event) override;
    void touchEnd(QTouchEvent *event) override;
    void endOpenGesture() override;

    QGraphicsPixmapItem *picture() const { return mPicture; }

private:
    void initEarse(QPointF const &pos);
    void centrePicture(QPointF const &pos);
    void earse();
    void cutPiece(PenItem *piece);
    void splitPiece(PenItem *piece, QList<QPolygonF> const &parts);
    void updateGroup();
    void moveIntoStroke(PenItem *piece, PenGroupItem *from, PenGroupItem *to);
    void touchPrivate(QTouchEvent *event);
    void endGesture();
    void record(qint64 id, BaseRecord *record);

    bool mTouchOpen = false;
    QGraphicsPixmapItem *mPicture = nullptr;
    QGraphicsPathItem *mProbe = nullptr;
    QSize earseSize{-1, -1};
    QSize earseOffsetSize{-1, -1};
    QPointF mPrevious;
    QPointF mCurrent;
    int mTouchId = 0;
    ShapeOperRecord mRecords;
    // Guarded: a stroke dies when a dropped redo list takes it.
    QList<QPointer<PenGroupItem>> mTouchedStrokes;
};
