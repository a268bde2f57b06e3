#pragma once

#include "UserOperationType.h"

#include <QObject>

class MyMiniGraphicsScene;
class MyMiniGraphicsView;
class QMouseEvent;
class QTouchEvent;

// An input operation of the overlay view: the view routes the mouse and touch
// input of its viewport to the current one. Positions are viewport positions.
class BaseOperation : public QObject
{
    Q_OBJECT
public:
    explicit BaseOperation(UserOperationType) {}

    virtual void mousePressEvent(QMouseEvent *event) = 0;
    virtual void mouseMoveEvent(QMouseEvent *event) = 0;
    virtual void mouseReleaseEvent(QMouseEvent *event) = 0;
    virtual void touchBegine(QTouchEvent *event) = 0;
    virtual void touchUpdate(QTouchEvent *event) = 0;
    virtual void touchEnd(QTouchEvent *event) = 0;

    bool mMousePressed = false;
    MyMiniGraphicsScene *mScene = nullptr;
    MyMiniGraphicsView *mView = nullptr;
};
