#pragma once

#include "PenStyle.h"
#include "UserOperationType.h"

#include <QGraphicsView>

class BaseOperation;
class MyScene;

// The view through which the teacher draws on the nested board. It owns the
// scene and exactly zero or one input operation, to which it routes the mouse
// and touch input of its viewport; in selection mode a press on an item is
// left to the item.
class MyGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit MyGraphicsView(QWidget *parent = nullptr);
    ~MyGraphicsView() override;

    MyScene *scene() const { return mScene; }
    BaseOperation *operation() const { return mOperation; }
    int operationType() const { return mOperationType; }
    PenStyle const &penStyle() const { return mPenStyle; }

    // Replaces the current operation, also by one of the same type; a type
    // without an operation leaves none.
    void ToggleOperation(int type);
    // Brings the current operation to rest; it stays current.
    void clearOperaction();
    // Ends the current operation's open input as a lift would.
    void endOperationInput();
    void setPenStyle(PenStyle const &style);
    // True when an item lies under the 2 x 2 pixel around (x, y).
    bool IsPressInItem(int x, int y);

signals:
    void hidePanel();

protected:
    // The operation for a type, null for a type without one.
    virtual BaseOperation *createOperation(int type);
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    bool inSelectionMode() const { return mOperationType == UserOperationSelect; }
    void dropOperation();

    MyScene *mScene;
    int mOperationType = 0;
    BaseOperation *mOperation = nullptr;
    PenStyle mPenStyle;
    bool mTouchActive = false;
    bool mItemPressed = false;
    bool mMousePressed = false;
};
