#pragma once

#include "input/BaseOperation.h"

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QSize>

class BaseRecord;
class PenPathGroupItem;
class PenPathItem;
class PenTuAnPathItem;
class QGraphicsItem;
class QGraphicsPathItem;
class QGraphicsPixmapItem;
class QPainterPath;
class QPolygonF;
class QRectF;

// The eraser. A picture of an eraser follows the mouse or the erasing
// finger; every step sweeps the eraser rectangle from the previous position
// to the current one and erases what lies under the swept area: pieces of
// tapering strokes are cut back to the parts outside it, stamps of pattern
// strokes lose the pixels under it. Nothing else on the board changes. When
// the gesture ends, strokes that fell apart are split, pattern strokes left
// empty are removed, and the whole gesture becomes one undo step.
class EarseOperModel : public BaseOperation
{
    Q_OBJECT
public:
    EarseOperModel();

    // The items a sweep can change: a tapering stroke's piece that its stroke
    // lists, or a pattern stamp.
    static bool changes(QGraphicsItem const *item);

    void Start() override;
    // Ends a gesture in progress as its release would, then takes the
    // picture and the swept-area item off the board and deletes them.
    void Finish() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchBegine(QTouchEvent *event) override;
    void touchUpdate(QTouchEvent *event) override;
    void touchEnd(QTouchEvent *event) override;
    void keyReleaseEvent(QKeyEvent *) override {}
    void mouseDoubleClickEvent(QMouseEvent *) override {}

    // Forgets the picture and the swept-area item without touching them (a
    // page switch deletes them with the page's graphics).
    void Clear();
    // A new eraser size in screen pixels, applied to the picture at once.
    void updateEraseSize(QSize const &size);
    // The gesture in progress, if any, ends as its release would: its
    // changes become one undo step.
    void endGesture();

    QGraphicsPixmapItem *earseItem() const { return m_earseItem; }
    // The swept area of the gesture in progress.
    QGraphicsPathItem *sweepItem() const { return m_earsePathItem; }
    QSize earseSize() const { return m_earseSize; }

private:
    void initEarse(QPointF const &pos);
    void updateEarseSize();
    void centrePicture(QPointF const &pos);
    void raisePicture();
    void earse();
    void earseStamp(PenTuAnPathItem *stamp, QPainterPath const &swept);
    void earsePiece(PenPathItem *piece, QRectF const &rect);
    void splitPiece(PenPathItem *piece, PenPathGroupItem *stroke, QList<QPolygonF> const &parts);
    void touchPrivate(QTouchEvent *event);
    static int getLeftTouchIndex(QTouchEvent *event);
    void updateGroup();
    void moveIntoStroke(PenPathItem *piece, PenPathGroupItem *from, PenPathGroupItem *to);
    void updatePenTuAn();
    QString pageId() const;

    QGraphicsPixmapItem *m_earseItem = nullptr;
    QGraphicsPathItem *m_earsePathItem = nullptr;
    QSize m_earseSize;
    QSize m_earseOffsetSize{-1, -1};
    QPointF m_lastPos;
    QPointF m_curPos;
    int m_touchId = -1;
    QList<BaseRecord *> m_recordList;
    QPixmap m_earsePixmap;
    QList<PenPathGroupItem *> m_groupList;
    QList<PenTuAnPathItem *> m_tuAnItemList;
};
