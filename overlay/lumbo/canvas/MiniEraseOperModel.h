#pragma once

#include "BaseOperation.h"

#include <QPixmap>
#include <QPointF>
#include <QSize>

class MiniPathItem;
class QGraphicsPathItem;
class QGraphicsPixmapItem;

// The overlay's eraser. From a press (or a one-finger touch) to the release
// it shows the eraser picture centred under the pointer and cuts every stroke
// piece that the picture's rectangle swept since the previous position.
// Nothing is recorded: erasing on the overlay cannot be undone.
class MiniEraseOperModel : public BaseOperation
{
    Q_OBJECT
public:
    MiniEraseOperModel();
    ~MiniEraseOperModel() override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchBegine(QTouchEvent *event) override;
    void touchUpdate(QTouchEvent *event) override;
    void touchEnd(QTouchEvent *event) override;

    QGraphicsPixmapItem *picture() const { return mPicture; }

private:
    void initEarse(QPointF const &pos);
    void putIntoScene();
    void takeOutOfScene();
    void centrePicture(QPointF const &pos);
    void earse();
    void cutPiece(MiniPathItem *piece, QList<MiniPathItem *> &emptied);
    void touchPrivate(QTouchEvent *event);

    QSize mEraserSize;
    QGraphicsPixmapItem *mPicture = nullptr;
    QGraphicsPathItem *mProbe = nullptr;
    QPixmap mSourcePicture;
    QSize mHalfSize{-1, -1};
    QPointF mPrevious;
    QPointF mCurrent;
    int mTouchId = 0;
    bool mTouchOpen = false;
};
