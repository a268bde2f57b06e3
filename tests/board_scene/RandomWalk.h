#pragma once

#include "BoardDump.h"
#include "SceneFixture.h"

#include <QRandomGenerator>
#include <QStringList>

class BaseGraphicsItem;
class MultiSelectedRectItem;

// A teacher's random session on a board of two pages: pictures, shapes,
// tapering and pattern strokes as the pen leaves them, strokes along a
// teaching tool, selections moved, scaled, turned, restyled, cloned, raised
// and deleted through the frame, items dragged, the pen drawing cleared and
// pages switched. Every action that changes the board leaves its undo step.
class RandomWalk
{
public:
    explicit RandomWalk(quint32 seed);

    void act();
    bool undo();
    bool redo();
    BoardDump dump() const;

    QStringList log;

private:
    // The board items on show that a finger could pick, in a fixed order.
    QList<BaseGraphicsItem *> shownItems() const;
    QList<BaseGraphicsItem *> randomSelection();
    MultiSelectedRectItem *selectSome();
    double between(double low, double high);
    QPointF somewhere();

    void addPicture();
    void addShape();
    void addTaperingStroke();
    void addPatternStroke();
    void drawAlongTool();
    void gestureOnFrame();
    void restyleSelection();
    void cloneSelection();
    void raiseSelection();
    void deleteSelection();
    void dragItem();
    void clearPenDraw();
    void switchPage();

    SceneFixture m_board;
    QList<PPTEditSliderData *> m_pages;
    QRandomGenerator m_random;
};
