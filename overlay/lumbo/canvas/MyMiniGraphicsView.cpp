/*
 * Hands the mouse and touch events of the viewport to one current operation, pen or eraser, which
 * toggleOperation creates on first use and then keeps. While a touch runs, mouse events are
 * withheld from the operation. Until an operation is chosen, events go to the base view alone.
 */
#include "MyMiniGraphicsView.h"
#include "MiniEraseOperModel.h"
#include "MiniPathItem.h"
#include "MiniPathOpermodel.h"
#include "MyMiniGraphicsScene.h"
#include "ToolHider.h"

#include <QMouseEvent>
#include <QTouchEvent>

MyMiniGraphicsView::MyMiniGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
{
    // A scene smaller than the view would otherwise be centred. The eraser uses viewport positions
    // as scene positions and depends on the two matching.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Without this, fingers would arrive as mouse events at best, and several strokes could not be
    // drawn at once.
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
}

MyMiniGraphicsView::~MyMiniGraphicsView()
{
    // Before the scene: the eraser takes its picture and probe with it.
    delete mEraseOperation;
    // Both operations are also children of the view; deleting one here removes it from the child
    // list, so it is not deleted a second time.
    delete mPenOperation;
}

void MyMiniGraphicsView::toggleOperation(UserOperationType type)
{
    mOperationType = type;
    if (type == PenOperation) {
        if (!mPenOperation) {
            mPenOperation = new MiniPathOpermodel;
            mPenOperation->setParent(this);
            // The operation keeps the scene found at its creation, and the connection below is
            // made only then, so the scene has to be set before the pen is first chosen.
            mPenOperation->mScene = mScene;
            mPenOperation->mView = this;
            if (mScene)
                connect(mScene, &MyMiniGraphicsScene::piecesAboutToBeDiscarded, mPenOperation,
                        &MiniPathOpermodel::forgetStrokesHolding);
        }
        mCurrentOperation = mPenOperation;
    } else if (type == EraserOperation) {
        if (!mEraseOperation) {
            mEraseOperation = new MiniEraseOperModel;
            mEraseOperation->setParent(this);
            mEraseOperation->mScene = mScene;
            mEraseOperation->mView = this;
        }
        mCurrentOperation = mEraseOperation;
    }
}

void MyMiniGraphicsView::setTool(ViewTool tool)
{
    mTool = tool;
    if (tool == Pen)
        DrawPenPath();
    else
        StartErase();
}

void MyMiniGraphicsView::clearAllItem()
{
    if (!mScene)
        return;
    // The eraser's own picture and probe stay: the eraser still holds them.
    QList<MiniPathItem *> pieces;
    for (QGraphicsItem *item : mScene->items()) {
        if (auto *piece = dynamic_cast<MiniPathItem *>(item))
            pieces.append(piece);
    }
    mScene->discardPieces(pieces);
}

void MyMiniGraphicsView::hideParentTool()
{
    // The cast yields null, and nothing is hidden, when there is no parent or it is not a
    // ToolHider.
    if (auto *window = dynamic_cast<ToolHider *>(parentWidget()))
        window->hideTool();
}

bool MyMiniGraphicsView::viewportEvent(QEvent *event)
{
    if (!mCurrentOperation)
        return QGraphicsView::viewportEvent(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The platform may also send mouse events for a finger; letting them through during a
        // touch would draw a second stroke for the mouse pointer.
        if (!mTouching) {
            hideParentTool();
            mCurrentOperation->mousePressEvent(static_cast<QMouseEvent *>(event));
        }
        break;
    case QEvent::MouseButtonRelease:
        if (!mTouching)
            mCurrentOperation->mouseReleaseEvent(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
        if (!mTouching)
            mCurrentOperation->mouseMoveEvent(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::TouchBegin:
        hideParentTool();
        mTouching = true;
        mCurrentOperation->touchBegine(static_cast<QTouchEvent *>(event));
        // An accepted begin event is what makes Qt deliver the updates and the end of the same
        // touch. The base view does not see touches handled here.
        event->accept();
        return true;
    case QEvent::TouchUpdate:
        mCurrentOperation->touchUpdate(static_cast<QTouchEvent *>(event));
        event->accept();
        return true;
    case QEvent::TouchEnd:
        mCurrentOperation->touchEnd(static_cast<QTouchEvent *>(event));
        mTouching = false;
        event->accept();
        return true;
    default:
        break;
    }
    // Mouse events reach the base view too, after the operation has had its turn.
    return QGraphicsView::viewportEvent(event);
}
