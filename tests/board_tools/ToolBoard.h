#pragma once

#include "scene/MyScene.h"
#include "tools/FlatTeachingTool.h"
#include "undo/RecordGroupApplier.h"

#include <QGraphicsView>
#include <QImage>
#include <QPointF>

class QTouchDevice;

// The board's sizes for a screen of that width while it lives; the design
// size again afterwards.
struct ScreenWidth
{
    explicit ScreenWidth(int width);
    ~ScreenWidth();
};

// A board scene of 1920 x 1080 shown one to one in a frameless full-screen
// view, bound to a fresh record manager, with the teaching-tool maker
// installed. Undo and redo apply item groups to the scene.
class ToolBoard : public RecordGroupApplier
{
public:
    ToolBoard();
    ~ToolBoard() override;

    // Places tool `index` through the scene, shows the view and waits until
    // it has been painted, so the tool's hit areas are laid out.
    template <typename Tool> Tool *place(int index) { return dynamic_cast<Tool *>(placeTool(index)); }
    BaseGraphicsItem *placeTool(int index);
    void showAndPaint();

    // The whole scene painted on an image of the scene's size.
    QImage grab();

    // A gesture through the tool's own routines, at item positions.
    static void press(FlatTeachingTool *tool, QPointF pos);
    static void move(FlatTeachingTool *tool, QPointF pos);
    static void release(FlatTeachingTool *tool, QPointF pos);
    // The same at scene positions.
    static void pressAt(FlatTeachingTool *tool, QPointF scenePos);
    static void moveTo(FlatTeachingTool *tool, QPointF scenePos);
    static void releaseAt(FlatTeachingTool *tool, QPointF scenePos);
    // p turned about c by degrees, clockwise on screen.
    static QPointF turned(QPointF c, QPointF p, double degrees);

    // The left mouse button through the view's window, at scene positions.
    void mousePress(QPointF scenePos);
    void mouseMove(QPointF scenePos);
    void mouseRelease(QPointF scenePos);
    // One finger through the view's viewport, at scene positions.
    void touchPress(int id, QPointF scenePos);
    void touchMove(int id, QPointF scenePos);
    void touchRelease(int id, QPointF scenePos);

    int undoCount() const;
    bool undo();
    // Items of the teaching-tool kind in the scene.
    QList<QGraphicsItem *> toolItems() const;

    bool applyUndo(QList<BaseRecord *> const &group) override;
    bool applyRedo(QList<BaseRecord *> const &group) override;

    MyScene scene;
    QGraphicsView view;
    QTouchDevice *touchDevice;

private:
    QPoint windowPoint(QPointF scenePos) const;
};
