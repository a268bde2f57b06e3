/*
 * Drives a shown board window with pointer events and reads the outcome back from QML items and
 * screenshots. The window must be shown before clicking or dragging, because the events go to its
 * native handle. Item lookups walk the visual tree, and centreOf turns an item into a point that
 * click accepts.
 */
#include "WindowFixture.h"

#include "window/MainPlayWindow.h"
#include "window/QuickPanel.h"

#include <QAbstractButton>
#include <QImage>
#include <QQuickItem>
#include <QQuickWidget>
#include <QtTest>

namespace WindowFixture {

std::unique_ptr<MainPlayWindow> shownWindow()
{
    auto window = std::make_unique<MainPlayWindow>();
    window->move(0, 0);
    window->showFullScreen();
    // A window that is not exposed in time is still returned, with only a warning.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("board window not exposed");
    return window;
}

void click(QWidget *widget, QPoint at)
{
    QWindow *window = widget->window()->windowHandle();
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

void click(QWidget *widget)
{
    click(widget, widget->rect().center());
}

QWidget *buttonWithText(QWidget *parent, QString const &text)
{
    // The search includes nested buttons, and trims their text but not the text asked for.
    for (QAbstractButton *button : parent->findChildren<QAbstractButton *>())
        if (button->text().trimmed() == text)
            return button;
    return nullptr;
}

void drag(MainPlayWindow &window, QPoint from, QPoint to, int steps)
{
    QWindow *handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    // With the default 12 steps, a drag from (400, 300) to (700, 420) first moves to (425, 310)
    // and ends exactly on the target.
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(handle, from + (to - from) * step / steps);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
}

namespace {

// Searches depth first; the starting item itself is not compared.
QQuickItem *findItem(QQuickItem *under, QString const &name)
{
    for (QQuickItem *child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

QQuickItem *qmlItem(QQuickWidget *widget, QString const &name)
{
    return widget->rootObject() ? findItem(widget->rootObject(), name) : nullptr;
}

QQuickItem *qmlItem(QuickPanel *panel, QString const &name)
{
    return panel->rootObject() ? findItem(panel->rootObject(), name) : nullptr;
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

bool showsPenRed(QImage const &picture, QRect const &area)
{
    // Clipping keeps the pixel reads inside the picture; an empty overlap gives false.
    const QRect inside = area & picture.rect();
    for (int x = inside.left(); x <= inside.right(); ++x)
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.red() > 180 && pixel.green() < 80 && pixel.blue() < 100)
                return true;
        }
    return false;
}

} // namespace WindowFixture
