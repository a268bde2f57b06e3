#pragma once

#include "UserOperationType.h"

#include <QGraphicsView>

class BaseOperation;
class MiniEraseOperModel;
class MiniPathOpermodel;
class MyMiniGraphicsScene;

// The overlay's transparent drawing view: routes mouse and touch input to the
// current operation, the pen or the eraser. While a touch lasts, mouse input
// (what the window system makes of the touch) is ignored.
class MyMiniGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    enum ViewTool { Pen = 0, Eraser = 1 };

    explicit MyMiniGraphicsView(QWidget *parent = nullptr);
    ~MyMiniGraphicsView() override;

    // The scene handed to every operation; it must outlive the view (make it
    // the view's child). The caller also calls setScene.
    void setSceneData(MyMiniGraphicsScene *scene) { mScene = scene; }
    void toggleOperation(UserOperationType type);
    void setTool(ViewTool tool);
    ViewTool tool() const { return mTool; }
    UserOperationType operationType() const { return mOperationType; }
    BaseOperation *currentOperation() const { return mCurrentOperation; }

    // Every stroke leaves the scene; the pen forgets the strokes in progress.
    void clearAllItem();

protected:
    bool viewportEvent(QEvent *event) override;

private:
    void DrawPenPath() { toggleOperation(PenOperation); }
    void StartErase() { toggleOperation(EraserOperation); }
    void hideParentTool();

    UserOperationType mOperationType = NoOperation;
    MyMiniGraphicsScene *mScene = nullptr;
    BaseOperation *mCurrentOperation = nullptr;
    MiniPathOpermodel *mPenOperation = nullptr;
    MiniEraseOperModel *mEraseOperation = nullptr;
    bool mTouching = false;
    ViewTool mTool = Pen;
};
