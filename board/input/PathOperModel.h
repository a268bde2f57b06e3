#pragma once

#include "input/BaseOperation.h"
#include "input/PenPointQueue.h"
#include "strokes/DrawPenStyle.h"

#include <QHash>
#include <QList>
#include <QPointF>

class BaseGraphicsItem;

// The pen: one stroke per finger and one for the mouse, each registered on
// the page as it begins. All strokes in progress end together (a release,
// the last finger lifted, a switch of tool or page) and each becomes one
// undo step.
class PathOperModel : public BaseOperation
{
    Q_OBJECT
public:
    PathOperModel();

    // Start, Finish and Clear end the strokes in progress as a release does.
    void Start() override;
    void Finish() override;
    void Clear();

    // Begins a stroke for every point of the event.
    void setTouchUpdateStartDraw(QTouchEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchBegine(QTouchEvent *event) override;
    void touchUpdate(QTouchEvent *event) override;
    void touchEnd(QTouchEvent *event) override;
    void keyReleaseEvent(QKeyEvent *) override {}
    void mouseDoubleClickEvent(QMouseEvent *) override {}

    // The strokes in progress, the mouse stroke last.
    QList<BaseGraphicsItem *> strokesInProgress() const;
    // Whether the strokes begun from now on keep their pieces hidden from
    // the scene's own painting until they end, for a view that paints the
    // strokes in progress itself.
    void setStrokesHiddenWhileWritten(bool hidden) { m_hiddenWhileWritten = hidden; }

private:
    BaseGraphicsItem *initDrawItem();
    BaseGraphicsItem *beginStroke(QPointF const &pos);
    void pressPrivate(int id, QPointF const &pos);
    void updatePos(BaseGraphicsItem *stroke, QPointF const &pos);
    void finishDrawFun();
    void touchPrivate(QTouchEvent *event);

    DrawPenStyle m_penStyle;
    bool m_hiddenWhileWritten = false;
    QHash<int, BaseGraphicsItem *> m_pathItems; // touch strokes by point id
    BaseGraphicsItem *m_mouseStroke = nullptr;  // apart: touch ids take any value
    PenPointQueue m_points;                     // positions on their way to the strokes
};
