#pragma once

#include "DrawPenStyle.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QPointF>

// A smart pen of the given width.
inline DrawPenStyle penStyle(int width)
{
    DrawPenStyle style;
    style.width = width;
    style.color = Qt::black;
    return style;
}

// Hands one left-button mouse event at a scene position to the item.
inline void sendMouse(QGraphicsScene &scene, QGraphicsItem *item, QEvent::Type type, QPointF scenePos)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setPos(item->mapFromScene(scenePos));
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    scene.sendEvent(item, &event);
}

// First position through setDataList, then count - 1 more, each step apart.
template <typename Stroke>
void feedLine(Stroke &stroke, QPointF start, QPointF step, int count)
{
    stroke.setDataList({start});
    for (int i = 1; i < count; ++i)
        stroke.addPnt(start + step * i);
}

// The scene painted on a transparent image of the given size.
inline QImage renderScene(QGraphicsScene &scene, const QRectF &area)
{
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(), area.size()), area);
    return image;
}
