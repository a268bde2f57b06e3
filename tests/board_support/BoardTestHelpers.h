#pragma once

#include "ProbeItem.h"
#include "strokes/DrawPenStyle.h"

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

// A stroke with its pen, drawing into the scene.
template <typename Stroke, typename Scene> void startStroke(Stroke &stroke, Scene &scene, const DrawPenStyle &style)
{
    stroke.setStyle(style);
    stroke.setScene(&scene);
}

// A finished probe item registered on the page and shown.
template <typename Scene> ProbeItem *placeFinishedProbe(Scene &scene, const QRectF &rect)
{
    auto *item = new ProbeItem;
    item->setGeometry(rect);
    item->drawFinish();
    scene.addNewItem(item, false, true);
    return item;
}

// First position through setDataList, then count - 1 more, each step apart.
template <typename Stroke> void feedLine(Stroke &stroke, QPointF start, QPointF step, int count)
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
