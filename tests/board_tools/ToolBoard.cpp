/*
 * Sets up a board scene in a real window and drives the teaching tools on it. A tool is placed
 * through the scene, picked out by comparing the tool items before and after, and painted before
 * the caller gets it. Gestures then reach it in one of two ways: straight through its press, move
 * and release routines, or as mouse and touch events that first pass Qt's own hit testing. Undo
 * goes through the shared record manager, with the board handed over as the applier that passes
 * record groups on to the scene.
 */
#include "ToolBoard.h"

#include "undo/RecordManager.h"

#include "DesignSize.h"

#include <QCoreApplication>
#include <QPainter>
#include <QtTest>

namespace {
constexpr int Width = 1920;
constexpr int Height = 1080;
} // namespace

ScreenWidth::ScreenWidth(int width)
{
    // The height follows from 16:9 in whole numbers, rounded down: a width of 1366 gives 768.
    SizeControl::getInstance()->InitSize(QSize(width, width * 9 / 16));
}

ScreenWidth::~ScreenWidth()
{
    BoardTestSupport::useDesignSize();
}

ToolBoard::ToolBoard()
    : touchDevice(QTest::createTouchDevice())
{
    scene.setSceneRect(0, 0, Width, Height);
    // The manager is a singleton, so releasing it first keeps an earlier board's steps out of this
    // one's undo count.
    RecordManager::ReleaseInstance();
    RecordManager::GetInstance()->scene = &scene;
    view.setScene(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setGeometry(0, 0, Width, Height);
}

ToolBoard::~ToolBoard()
{
    view.hide();
    RecordManager::ReleaseInstance();
    // Tools closed with a deferred delete go now, while the scene member still exists; members are
    // destroyed only after this body.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BaseGraphicsItem *ToolBoard::placeTool(int index)
{
    const QList<QGraphicsItem *> before = toolItems();
    scene.addChiGuiItem(index);
    showAndPaint();
    for (QGraphicsItem *item : toolItems()) {
        // The compass's legs and head are of the tool kind too, so only the new item without a
        // parent is the tool itself.
        if (!before.contains(item) && !item->parentItem())
            return dynamic_cast<BaseGraphicsItem *>(item);
    }
    return nullptr;
}

void ToolBoard::showAndPaint()
{
    if (!view.isVisible()) {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    // A paint of the whole scene lays out every hit area at once.
    grab();
    view.viewport()->repaint();
}

QImage ToolBoard::grab()
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, Width, Height), QRectF(0, 0, Width, Height));
    return image;
}

void ToolBoard::press(FlatTeachingTool *tool, QPointF pos)
{
    tool->pressEvent(pos, tool->mapToScene(pos));
}

void ToolBoard::move(FlatTeachingTool *tool, QPointF pos)
{
    tool->moveEvent(pos, tool->mapToScene(pos));
}

void ToolBoard::release(FlatTeachingTool *tool, QPointF pos)
{
    tool->releaseEvent(pos, tool->mapToScene(pos));
}

void ToolBoard::pressAt(FlatTeachingTool *tool, QPointF scenePos)
{
    tool->pressEvent(tool->mapFromScene(scenePos), scenePos);
}

void ToolBoard::moveTo(FlatTeachingTool *tool, QPointF scenePos)
{
    tool->moveEvent(tool->mapFromScene(scenePos), scenePos);
}

void ToolBoard::releaseAt(FlatTeachingTool *tool, QPointF scenePos)
{
    tool->releaseEvent(tool->mapFromScene(scenePos), scenePos);
}

QPointF ToolBoard::turned(QPointF c, QPointF p, double degrees)
{
    // The last transform applies first: c goes to the origin, p turns, c goes back. About (0, 0),
    // (10, 0) turned by 90 becomes (0, 10), since y grows downwards.
    return QTransform().translate(c.x(), c.y()).rotate(degrees).translate(-c.x(), -c.y()).map(p);
}

QPoint ToolBoard::windowPoint(QPointF scenePos) const
{
    return view.viewport()->mapTo(&view, view.mapFromScene(scenePos));
}

void ToolBoard::mousePress(QPointF scenePos)
{
    QTest::mousePress(view.windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPoint(scenePos));
}

void ToolBoard::mouseMove(QPointF scenePos)
{
    QTest::mouseMove(view.windowHandle(), windowPoint(scenePos));
}

void ToolBoard::mouseRelease(QPointF scenePos)
{
    QTest::mouseRelease(view.windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPoint(scenePos));
}

void ToolBoard::touchPress(int id, QPointF scenePos)
{
    // The temporary sequence sends its event when it is destroyed at the end of the statement, so
    // each call carries exactly one finger.
    QTest::touchEvent(view.viewport(), touchDevice).press(id, view.mapFromScene(scenePos), view.viewport());
}

void ToolBoard::touchMove(int id, QPointF scenePos)
{
    QTest::touchEvent(view.viewport(), touchDevice).move(id, view.mapFromScene(scenePos), view.viewport());
}

void ToolBoard::touchRelease(int id, QPointF scenePos)
{
    QTest::touchEvent(view.viewport(), touchDevice).release(id, view.mapFromScene(scenePos), view.viewport());
}

int ToolBoard::undoCount() const
{
    return RecordManager::GetInstance()->undoCount();
}

bool ToolBoard::undo()
{
    return RecordManager::GetInstance()->UndoOnceRecord(*this);
}

QList<QGraphicsItem *> ToolBoard::toolItems() const
{
    QList<QGraphicsItem *> tools;
    for (QGraphicsItem *item : scene.items()) {
        if (item->type() == BoardItemType::TeachingTool)
            tools << item;
    }
    return tools;
}

bool ToolBoard::applyUndo(QList<BaseRecord *> const &group)
{
    scene.undoRecord(group);
    return true;
}

bool ToolBoard::applyRedo(QList<BaseRecord *> const &group)
{
    scene.redoRecord(group);
    return true;
}
