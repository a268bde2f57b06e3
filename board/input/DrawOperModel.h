#pragma once

#include "canvas/GraphicsItemTypes.h"
#include "input/BaseOperation.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTimer>

class BaseGraphicsItem;

// Draws one shape by press, drag and release (or, for a point list, one
// point per press until a right release or a double click), registers it
// on the page as one undo step and hands it back through finishDraw 30 ms
// after the end, or null when the shape was too small to keep.
class DrawOperModel : public BaseOperation
{
    Q_OBJECT
public:
    DrawOperModel();
    ~DrawOperModel() override;

    // The shape the next press draws, as the shape picker chose it.
    void setDrawShape(GraphicsItemType type, QString const &name, GraphicsSource source);

    void Start() override;
    void Finish() override;
    // Forgets the points; a shape still being drawn is taken off the board
    // and deleted, one being finished is left as it is.
    void Clear();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchBegine(QTouchEvent *event) override;
    void touchUpdate(QTouchEvent *event) override;
    void touchEnd(QTouchEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

signals:
    void finishDraw(BaseGraphicsItem *item);

private:
    BaseGraphicsItem *initDrawItem();
    void pressPrivate(QPointF const &pos, bool fromMouse);
    void updatePos(QPointF const &pos);
    bool justifyData(QPointF const &pos);
    void finishDrawFun(bool keep);
    void touchPrivate(QTouchEvent *event);
    void appendPoint(QPointF const &pos);
    void reportFinished();
    // Takes a shape still being drawn off the board, or lets go of one
    // waiting for its finishDraw.
    void dropDrawing();
    void resetState();

    int m_touchId = -1;
    QPointF m_touchPos; // last known position of the drawing finger
    QPointF m_startPos;
    QList<QPointF> m_drawPoints;
    QRectF m_drawRect;
    GraphicsItemType m_itemType = GIT_Shape;
    QString m_shapeName;
    GraphicsSource m_drawSource = GS_Rect;
    BaseGraphicsItem *m_drawItem = nullptr;
    // The end is waiting for its finishDraw; m_keep tells what it carries.
    QTimer m_finishTimer;
    bool m_keep = false;
};
