/*
 * Shows the board window full screen and turns a widget's centre into a mouse click on its window.
 */
#include "BoardWindowDriving.h"

#include "window/MainPlayWindow.h"

#include <QtTest>

namespace BoardWindowDriving {

bool showBlank(MainPlayWindow &window)
{
    window.LoadFile(QString());
    window.move(0, 0);
    window.showFullScreen();
    return QTest::qWaitForWindowExposed(&window);
}

void click(QWidget *widget)
{
    // The click goes to the window's handle, so it needs window coordinates.
    const QPoint inWindow = widget->mapTo(widget->window(), widget->rect().center());
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
}

} // namespace BoardWindowDriving
