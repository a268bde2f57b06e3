/*
 * Sets the window's X11 input shape after checking that there is an X11 display with the shape
 * extension.
 */
#include "InputPassThrough.h"

#include <QDebug>
#include <QWidget>
#include <QX11Info>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

bool setInputPassThrough(QWidget *window, bool on)
{
    if (!QX11Info::isPlatformX11() || !QX11Info::display()) {
        qWarning("Click-through is not available: the overlay does not run on an X11 display.");
        return false;
    }
    Display *display = QX11Info::display();
    int eventBase = 0;
    int errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase)) {
        qWarning("Click-through is not available: the X server has no shape extension.");
        return false;
    }
    XRectangle whole;
    whole.x = 0;
    whole.y = 0;
    whole.width = static_cast<unsigned short>(window->width());
    whole.height = static_cast<unsigned short>(window->height());
    // The rectangle count does the switching: 0 rectangles leave an empty input region, 1 covers
    // the window at its present size, so a later resize needs another call.
    XShapeCombineRectangles(display, static_cast<Window>(window->winId()), ShapeInput, 0, 0, &whole, on ? 0 : 1,
                            ShapeSet, YXBanded);
    // Xlib queues requests; this sends the change at once.
    XFlush(display);
    return true;
}
