/*
 * Finds the screen the user is working on by testing the pointer's position against each screen's
 * rectangle.
 */
#include "ScreenLocator.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace ScreenLocator {

QRect screenAt(const QList<QRect> &screens, const QPoint &pos, const QRect &fallback)
{
    for (const QRect &screen : screens) {
        // With two 1920 pixel wide screens side by side, x 1919 is on the first and x 1920 on the
        // second.
        if (screen.contains(pos))
            return screen;
    }
    return fallback;
}

QRect screenUnderPointer()
{
    QList<QRect> geometries;
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        geometries.append(screen->geometry());
    const QScreen *primary = QGuiApplication::primaryScreen();
    return screenAt(geometries, QCursor::pos(), primary ? primary->geometry() : QRect());
}

} // namespace ScreenLocator
