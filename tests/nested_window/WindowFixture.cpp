/*
 * Gives tests a shown BoardWindow and feeds it mouse and touch input. Points are in window
 * coordinates, as centreOf() returns them, and events go to the window handle, so Qt itself picks
 * the widget under the point. That handle exists once the constructor has shown the window.
 */
#include "WindowFixture.h"
#include "BoardWindow.h"
#include "DragPath.h"
#include "NestraInterFace.h"
#include "TestEnvironment.h"

#include <QAbstractButton>
#include <QPluginLoader>
#include <QtTest>

WindowFixture::WindowFixture()
    : window(new BoardWindow)
    , touchScreen(QTest::createTouchDevice())
{
    window->move(0, 0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

WindowFixture::~WindowFixture()
{
    delete window;
}

NestraInterFace *WindowFixture::nestra()
{
    // Static, so all fixtures share one loader. A failed load gives a null instance, which
    // qobject_cast passes on, so one check covers that and a wrong interface.
    static QPluginLoader loader(TestSupport::binaryDir() + QStringLiteral("/libNestra.so"));
    auto *root = qobject_cast<NestraInterFace *>(loader.instance());
    if (!root)
        qWarning() << "libNestra.so:" << loader.errorString();
    return root;
}

QAbstractButton *WindowFixture::button(QString const &name) const
{
    return window->findChild<QAbstractButton *>(name);
}

QPoint WindowFixture::centreOf(QWidget const *widget) const
{
    return widget->mapTo(window, widget->rect().center());
}

void WindowFixture::click(QPoint const &at)
{
    press(at);
    release(at);
}

void WindowFixture::press(QPoint const &at)
{
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
}

void WindowFixture::moveTo(QPoint const &at)
{
    QTest::mouseMove(window->windowHandle(), at);
}

void WindowFixture::release(QPoint const &at)
{
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
}

void WindowFixture::drag(QPoint const &from, QPoint const &to, int step)
{
    press(from);
    for (QPoint const &point : dragPath(from, to, step))
        moveTo(point);
    release(to);
}

QTest::QTouchEventSequence WindowFixture::touch()
{
    // The returned sequence sends its pending points on commit() or when it is destroyed, so
    // keeping it in a variable delays them.
    return QTest::touchEvent(window->windowHandle(), touchScreen);
}

QImage WindowFixture::grab() const
{
    return window->grab().toImage();
}
