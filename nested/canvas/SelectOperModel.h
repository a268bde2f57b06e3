#pragma once

#include "BaseOperation.h"

#include <QList>
#include <QPoint>
#include <QRect>

class QGraphicsItem;
class QGraphicsRectItem;
class SelectedRectItem;

// The nested board's selection. A rubber band dragged over empty canvas (by
// the mouse or the first finger) picks the items under it, pen strokes whole,
// and puts a selection frame around them; the frame then does the work on
// them. The view leaves presses on items and on the frame to the items.
class SelectOperModel : public BaseOperation
{
    Q_OBJECT
public:
    SelectOperModel() = default;

    void Finish() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchBegine(QTouchEvent *event) override;
    void touchUpdate(QTouchEvent *event) override;
    void touchEnd(QTouchEvent *event) override;
    // A band in progress is dropped without selecting.
    void endOpenGesture() override;

    // Picks the items under the band and frames them.
    void selectSceneItem();
    // Drops the frame; the items stay marked selected until the next pick.
    void clearSelectItem();
    // True when an item lies under the 2 x 2 pixel around (x, y).
    bool IsPressInItem(int x, int y) const;

    SelectedRectItem *frame() const { return mSelectedRect; }
    QGraphicsRectItem *rubberBand() const { return mRubberBand; }
    QRect band() const { return mBand; }

private slots:
    void deleteSelectItem();

private:
    void initSelectRectItem();
    void spanBand(QPoint const &end);
    void touchPrivate(QTouchEvent *event);
    void endBand();
    void unselectPicked();
    void pick(QGraphicsItem *item);

    bool mTouchStarted = false;
    int mTouchId = 0;
    QPoint mStart;
    QRect mBand;
    QGraphicsRectItem *mRubberBand = nullptr;
    SelectedRectItem *mSelectedRect = nullptr;
    QList<QGraphicsItem *> mSelectItems;
};
