/*
 * Paints widgets into images, delivers pointer events to them and searches the resulting pixels. A
 * test typically sends an event, renders the widget and then checks an area for a colour or for
 * emptiness. The events go through sendEvent, so the widget has handled them by the time a helper
 * returns. The searches clip the area to the image first, so an area outside it finds no colour
 * and counts as blank.
 */
#include "WidgetTestKit.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

namespace WidgetTestKit {

QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    // A new image has undefined contents, and isBlank relies on untouched pixels being
    // transparent.
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void sendEnter(QWidget *widget)
{
    const QPointF inside(1, 1);
    QEnterEvent enter(inside, inside, widget->mapToGlobal(inside.toPoint()));
    QCoreApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

void sendMouseMove(QWidget *widget, QPoint const &pos)
{
    // No button is given, so the widget sees hovering and not a drag.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

int colorDistance(QColor const &a, QColor const &b)
{
    // The largest channel difference counts, not the sum: (10, 20, 30) against (13, 20, 25) with
    // equal alpha gives 5.
    return qMax(qMax(std::abs(a.red() - b.red()), std::abs(a.green() - b.green())),
                qMax(std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())));
}

bool areaHasColor(QImage const &image, QRect const &area, QColor const &color, int tolerance)
{
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (colorDistance(image.pixelColor(x, y), color) <= tolerance)
                return true;
    return false;
}

bool areaHasRgb(QImage const &image, QRect const &area, QColor const &color, int tolerance)
{
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            QColor pixel = image.pixelColor(x, y);
            // Fully transparent pixels read as black and would otherwise match a dark colour.
            if (pixel.alpha() == 0)
                continue;
            // Equal alpha takes coverage out of the distance, so a half-covered edge pixel can
            // still match.
            pixel.setAlpha(color.alpha());
            if (colorDistance(pixel, color) <= tolerance)
                return true;
        }
    return false;
}

bool isBlank(QImage const &image, QRect const &area)
{
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

QPixmap solidPixmap(QColor const &color, QSize const &size)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

} // namespace WidgetTestKit
