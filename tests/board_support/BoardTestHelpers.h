#pragma once

#include "ProbeItem.h"
#include "canvas/PicturesSettled.h"
#include "strokes/DrawPenStyle.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QTest>
#include <QWidget>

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

// Waits until every picture the board asked for has been decoded beside
// its thread and handed to its items; false when one never arrived.
inline bool waitForPictures(int timeoutMs = 60000)
{
    return QTest::qWaitFor([] { return PicturesSettled::now(); }, timeoutMs);
}

// Paints the widget once, so that its items ask for their pictures, and
// waits until every picture has arrived and been painted: what a teacher
// sees once the page has settled.
inline bool settlePictures(QWidget &shown, int timeoutMs = 60000)
{
    shown.grab();
    if (!waitForPictures(timeoutMs))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// What `paint` gives once every picture its first paint asked for has
// arrived: painted again when one had to be waited for.
template <typename Paint> auto paintedSettled(Paint paint) -> decltype(paint())
{
    auto first = paint();
    if (PicturesSettled::now())
        return first;
    waitForPictures();
    return paint();
}

// The scene painted on a transparent image of the given size, once every
// picture it draws has been decoded.
inline QImage renderScene(QGraphicsScene &scene, const QRectF &area)
{
    return paintedSettled([&] {
        QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(), area.size()), area);
        return image;
    });
}
