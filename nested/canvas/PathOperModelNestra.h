#pragma once

#include "BaseOperation.h"
#include "PenStyle.h"

#include <QMap>
#include <QPointF>

class PenGroupItem;

// The nested board's pen: one live stroke per touch point and one for the
// mouse (identifier 101). Strokes are handed to the scene, which registers
// each as one undo step, when the mouse button or the last finger lifts.
class PathOperModelNestra : public BaseOperation
{
    Q_OBJECT
public:
    static constexpr int MouseId = 101;

    PathOperModelNestra() = default;

    // Strokes already open keep the style they started with.
    void setPenStyle(PenStyle const &style) { mPenStyle = style; }
    PenStyle const &penStyle() const { return mPenStyle; }

    void Finish() override {}
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchBegine(QTouchEvent *event) override;
    void touchUpdate(QTouchEvent *event) override;
    void touchEnd(QTouchEvent *event) override;
    void endOpenGesture() override;

    // Forgets the open strokes and the mouse press.
    void Clear();

private:
    void pressPrivate(int id, QPointF const &position);
    void updatePos(int id, QPointF const &position);
    void touchPrivate(QTouchEvent *event);
    void finishDrawFun();
    QPointF toScene(QPoint const &viewportPosition) const;

    bool mMouseDown = false;
    bool mTouchActive = false;
    PenStyle mPenStyle;
    // Open strokes by touch-point identifier; handed over in identifier order.
    QMap<int, PenGroupItem *> mGroups;
};
