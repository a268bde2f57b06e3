#pragma once

#include "SceneRecordApplier.h"
#include "pages/PPTEditSliderData.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "scene/TouchClock.h"

#include <QList>
#include <QPointF>

#include <memory>
#include <vector>

class PenPathGroupItem;
class QTouchDevice;

// A touch clock that moves only when told to; installed while it lives.
class SteppedTouchClock : public TouchClock
{
public:
    SteppedTouchClock() { install(this); }
    ~SteppedTouchClock() override { install(nullptr); }
    qint64 nowMs() const override { return now; }

    qint64 now = 1000;
};

// The board as the board window sets it up: a scene showing one page in a
// frameless full-screen view, the view initialised (selection current), a
// fresh record manager whose groups the scene applies, and a stepped touch
// clock. Input goes through the view's window (mouse) and viewport (touch)
// at scene positions, which equal view positions here.
class ViewBoard
{
public:
    ViewBoard();
    ~ViewBoard();

    PPTEditSliderData *addPage(QString const &id);
    void showPage(QString const &id);

    void press(QPointF pos, Qt::MouseButton button = Qt::LeftButton);
    void move(QPointF pos);
    void release(QPointF pos, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(QPointF pos, Qt::MouseButton button = Qt::LeftButton);
    // Press, moves in `steps` steps, release.
    void drag(QPointF from, QPointF to, int steps = 4, Qt::MouseButton button = Qt::LeftButton);
    void wheel(QPointF pos, int delta);

    // Touch points by id; each call is one touch event. Fingers not named
    // stay where they are.
    void touchPress(QList<QPair<int, QPointF>> const &points);
    void touchMove(QList<QPair<int, QPointF>> const &points);
    void touchRelease(QList<QPair<int, QPointF>> const &points);
    // One finger from `from` to `to` in `steps` moves.
    void touchStroke(int id, QPointF from, QPointF to, int steps = 4);

    bool undo();
    bool redo();
    int undoCount() const;
    // Board items of these type() codes in the scene, topmost first.
    QList<BaseGraphicsItem *> itemsOfType(QList<int> const &types) const;
    QList<BaseGraphicsItem *> selection() const;
    // The tapering strokes registered on the page on show.
    QList<PenPathGroupItem *> strokesOnPage() const;

    std::vector<std::unique_ptr<PPTEditSliderData>> pages;
    MyScene scene;
    SceneApplier applier{scene, pages};
    MyGraphicsView view;
    SteppedTouchClock clock;
    QTouchDevice *touchDevice;

private:
    QPoint windowPoint(QPointF pos) const;
    void touch(QList<QPair<int, QPointF>> const &points, Qt::TouchPointState state);
    QMap<int, QPointF> m_touching;
};
