#pragma once

#include "BaseOperation.h"
#include "geometry/StrokeShaper.h"

#include <QList>
#include <QMap>
#include <QPointF>

class MiniPathItem;

// The overlay's pen: every pointer (touch points by identifier, the mouse as
// 101) draws its own tapering stroke of MiniPathItem pieces at the same time.
// A lift freezes the stroke as drawn; a new press of the pointer starts over.
class MiniPathOpermodel : public BaseOperation
{
    Q_OBJECT
public:
    MiniPathOpermodel();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchBegine(QTouchEvent *event) override;
    void touchUpdate(QTouchEvent *event) override;
    void touchEnd(QTouchEvent *event) override;

    void pressPrivate(int id, QPointF const &scenePos);
    void updatePos(int id, QPointF const &scenePos);

    // A stroke holding any of these pieces is forgotten: its pointer draws
    // nothing more until it presses again.
    void forgetStrokesHolding(QList<MiniPathItem *> const &pieces);

private:
    struct Stroke
    {
        QList<QPointF> points;
        BoardGeometry::StrokeShaper shaper{BoardGeometry::TaperBase::StartWidth};
        MiniPathItem *body = nullptr; // the dot, or the body piece being extended
        QList<MiniPathItem *> tail;
    };

    void PntListChanged(Stroke &stroke);
    void shapeTail(Stroke &stroke, QList<BoardGeometry::TailStretch> const &stretches);
    MiniPathItem *addPathToScene(int width, QPainterPath const &path);
    void touchPrivate(QTouchEvent *event);
    QPointF toScene(QPoint const &viewportPos) const;

    // Read from the current pen at every press; shared by all strokes.
    int mPenWidth = 0;
    QMap<int, Stroke> mStrokes;
    bool mTouching = false;
};
