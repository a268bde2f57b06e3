#pragma once

#include "input/UserOperationType.h"

#include <QObject>

class OperationScene;
class OperationView;
class QKeyEvent;
class QMouseEvent;
class QTouchEvent;

// One way of working on the board (shape drawing, pen, selection, eraser).
// The board view keeps exactly one of them current and hands it its mouse,
// touch and key events. Operations have no QObject parent; the view sets the
// scene and itself before the first event and owns the operation.
class BaseOperation : public QObject
{
    Q_OBJECT
public:
    explicit BaseOperation(UserOperationType type)
        : m_operType(type)
    {
    }

    // A mouse press of this operation is under way.
    bool m_mousePressed = false;
    // A touch sequence reached this operation through touchBegine.
    bool m_touchActive = false;
    OperationScene *m_scene = nullptr;
    OperationView *m_view = nullptr;
    UserOperationType const m_operType;

    virtual void setTouchUpdateStartDraw(QTouchEvent *) {}
    // The operation becomes current.
    virtual void Start() = 0;
    // The operation stops being current.
    virtual void Finish() = 0;
    virtual void mousePressEvent(QMouseEvent *event) = 0;
    virtual void mouseMoveEvent(QMouseEvent *event) = 0;
    virtual void mouseReleaseEvent(QMouseEvent *event) = 0;
    virtual void touchBegine(QTouchEvent *event) = 0;
    virtual void touchUpdate(QTouchEvent *event) = 0;
    virtual void touchEnd(QTouchEvent *event) = 0;
    virtual void keyReleaseEvent(QKeyEvent *event) = 0;
    virtual void mouseDoubleClickEvent(QMouseEvent *event) = 0;
};
