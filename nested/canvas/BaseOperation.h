#pragma once

#include <QObject>

class MyGraphicsView;
class MyScene;
class QMouseEvent;
class QTouchEvent;

// An input operation of the nested view: the view routes mouse and touch
// input of its viewport to the current one. Positions are viewport positions.
class BaseOperation : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Brings the operation to its resting state; the view calls it before it
    // deletes the operation and before a page switch, an undo or a redo.
    virtual void Finish() = 0;
    virtual void mousePressEvent(QMouseEvent *event) = 0;
    virtual void mouseMoveEvent(QMouseEvent *event) = 0;
    virtual void mouseReleaseEvent(QMouseEvent *event) = 0;
    virtual void touchBegine(QTouchEvent *event) = 0;
    virtual void touchUpdate(QTouchEvent *event) = 0;
    virtual void touchEnd(QTouchEvent *event) = 0;
    // Ends the input in progress as a lift would, so that what it drew or
    // erased reaches the page and its undo list. The view calls it before the
    // operation is deleted and before the page is left.
    virtual void endOpenGesture() = 0;

    // Set on a press the operation accepts, cleared on the release.
    bool mIsPressed = false;
    MyScene *mScene = nullptr;
    MyGraphicsView *mView = nullptr;
};
