/*
 * Turns viewport input into calls on the current operation and decides which presses go to the
 * scene's items instead. ToggleOperation closes the old operation before it builds and wires the
 * next, so an open stroke still reaches the scene. viewportEvent keeps three flags between events:
 * whether a touch is running, whether the operation took the last mouse press, and whether a press
 * in selection mode hit an item. The scene rectangle follows the view size, and hit tests use
 * viewport positions directly as scene positions.
 */
#include "MyGraphicsView.h"
#include "CommonUITool.h"
#include "EarseOperModel.h"
#include "MyScene.h"
#include "PathOperModelNestra.h"
#include "SelectOperModel.h"

#include <QDebug>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTouchEvent>

MyGraphicsView::MyGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
    , mScene(new MyScene(this))
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt 5.15 draws high-quality antialiasing with the plain hint.
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Without this attribute Qt delivers no touch events to the viewport, and the touch cases of
    // viewportEvent would not run.
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    mScene->setSceneRect(0, 0, width(), height());
    setScene(mScene);
}

MyGraphicsView::~MyGraphicsView()
{
    // The scene is a child object of the view and is destroyed after this body, so an open stroke
    // can still be handed to it here.
    dropOperation();
}

void MyGraphicsView::dropOperation()
{
    if (!mOperation)
        return;
    // Order matters: open input is handed over first, then the operation comes to rest, and only
    // then is it deleted.
    mOperation->endOpenGesture();
    mOperation->Finish();
    delete mOperation;
    mOperation = nullptr;
}

void MyGraphicsView::ToggleOperation(int type)
{
    qDebug() << "MyGraphicsView::ToggleOperation " << type;
    mOperationType = type;
    CommonUITool::CurOperationModel = type;
    dropOperation();
    mOperation = createOperation(type);
    if (mOperation) {
        // The scene and view are set after construction, so an operation's constructor cannot use
        // them.
        mOperation->mScene = mScene;
        mOperation->mView = this;
    }
    qDebug() << " MyGraphicsView::ToggleOperation Finish  ";
}

BaseOperation *MyGraphicsView::createOperation(int type)
{
    switch (type) {
    case UserOperationEraser:
        qDebug() << " after new EarseOperModel  ";
        return new EarseOperModel;
    case UserOperationPen: {
        auto *pen = new PathOperModelNestra;
        pen->setPenStyle(mPenStyle);
        qDebug() << " after new DrawOperModel  " << mPenStyle.color << mPenStyle.width;
        return pen;
    }
    case UserOperationSelect:
        qDebug() << " after new SelectOperation  ";
        return new SelectOperModel;
    default:
        return nullptr;
    }
}

void MyGraphicsView::clearOperaction()
{
    if (mOperation)
        mOperation->Finish();
}

void MyGraphicsView::endOperationInput()
{
    if (mOperation)
        mOperation->endOpenGesture();
}

void MyGraphicsView::setPenStyle(PenStyle const &style)
{
    mPenStyle = style;
    CommonUITool::DrawPen.setColor(style.color);
    CommonUITool::DrawPen.setWidth(style.width);
    // The cast is checked because createOperation is virtual and may supply another class for the
    // pen type; it also yields null when there is no operation.
    if (mOperationType == UserOperationPen)
        if (auto *pen = qobject_cast<PathOperModelNestra *>(mOperation))
            pen->setPenStyle(mPenStyle);
}

bool MyGraphicsView::IsPressInItem(int x, int y)
{
    if (!mScene)
        return false;
    QPainterPath probe;
    // For (10, 20) the probe is the ellipse inside x 9 to 11 and y 19 to 21. The result is kept in
    // mItemPressed for the moves and the release that follow.
    probe.addEllipse(QRectF(x - 1, y - 1, 2, 2));
    mItemPressed = !mScene->items(probe).isEmpty();
    return mItemPressed;
}

void MyGraphicsView::resizeEvent(QResizeEvent *event)
{
    mScene->setSceneRect(0, 0, event->size().width(), event->size().height());
}

bool MyGraphicsView::viewportEvent(QEvent *event)
{
    if (!mOperation)
        return QGraphicsView::viewportEvent(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (mTouchActive)
            break;
        emit hidePanel();
        // Cleared before the hit test, so that after a press on an item the moves and the release
        // bypass the operation too.
        mMousePressed = false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (inSelectionMode() && IsPressInItem(qRound(mouse->localPos().x()), qRound(mouse->localPos().y())))
            break;
        mMousePressed = true;
        mOperation->mousePressEvent(mouse);
        break;
    }
    case QEvent::MouseMove:
        if (!mTouchActive && mMousePressed && !(inSelectionMode() && mItemPressed))
            mOperation->mouseMoveEvent(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        if (!mTouchActive && mMousePressed && !(inSelectionMode() && mItemPressed)) {
            mOperation->mouseReleaseEvent(static_cast<QMouseEvent *>(event));
            mItemPressed = false;
        }
        break;
    case QEvent::TouchBegin: {
        mTouchActive = true;
        emit hidePanel();
        auto *touch = static_cast<QTouchEvent *>(event);
        // An event without points yields a default point, whose position is (0, 0).
        QPointF const first = touch->touchPoints().value(0).pos();
        if (inSelectionMode() && IsPressInItem(static_cast<int>(first.x()), static_cast<int>(first.y())))
            break;
        mOperation->touchBegine(touch);
        // Returning true keeps the event from the base view, so items do not react to a touch that
        // the operation has taken.
        return true;
    }
    case QEvent::TouchUpdate:
        if (inSelectionMode() && mItemPressed)
            break;
        mOperation->touchUpdate(static_cast<QTouchEvent *>(event));
        return true;
    case QEvent::TouchEnd:
        mTouchActive = false;
        if (inSelectionMode() && mItemPressed)
            break;
        mOperation->touchEnd(static_cast<QTouchEvent *>(event));
        mItemPressed = false;
        break;
    default:
        break;
    }
    return QGraphicsView::viewportEvent(event);
}
