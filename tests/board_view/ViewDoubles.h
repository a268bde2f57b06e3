#pragma once

#include "ProbeItem.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QTouchEvent>

// An item of a chosen type() (a teaching-tool part, a video, audio or GIF
// item as the view tells them apart) that notes the input the graphics
// framework hands it.
class NotingItem : public QGraphicsRectItem
{
public:
    NotingItem(int type, QRectF const &rect)
        : QGraphicsRectItem(rect)
        , m_type(type)
    {
        setAcceptTouchEvents(true);
    }
    int type() const override { return m_type; }

    int presses = 0;
    int moves = 0;
    int releases = 0;
    int touches = 0; // touch events of any kind

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *) override { ++moves; }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *) override { ++releases; }
    bool sceneEvent(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            ++touches;
            event->accept();
            return true;
        default:
            return QGraphicsRectItem::sceneEvent(event);
        }
    }

private:
    int m_type;
};

// A poem card as the view and the band see it: a selectable board item of
// the poem kind.
class PoemStandIn : public ProbeItem
{
public:
    PoemStandIn() { m_type = GIT_Poem; }
};
