#pragma once

#include "BoardDump.h"
#include "SceneFixture.h"

#include <QRandomGenerator>
#include <QStringList>

#include <functional>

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

    // One more kind of action, as likely as each of the walk's own; it
    // returns its log line. Without any the walk runs as it always did.
    using Action = std::function<QString(RandomWalk &walk)>;
    void addAction(Action action);

    void act();
    bool undo();
    bool redo();
    BoardDump dump() const;
    // Undoes every step, then redoes them all: empty when the board came back
    // to start and then to end, else what went wrong.
    QString undoAllThenRedoAll(BoardDump const &start, BoardDump const &end);

    SceneFixture &board() { return m_board; }
    QRandomGenerator &random() { return m_random; }
    double between(double low, double high);
    // A whole-pixel position on the page.
    QPointF somewhere();

    QStringList log;

private:
    // The board items on show that a finger could pick, in a fixed order.
    QList<BaseGraphicsItem *> shownItems() const;
    QList<BaseGraphicsItem *> randomSelection();
    MultiSelectedRectItem *selectSome();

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
    QList<Action> m_extraActions;
};
