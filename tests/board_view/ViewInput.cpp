/*
 * Feeds a shown board view with synthetic mouse, wheel and touch input given at scene positions.
 * The constructor sets the shared pen and eraser settings, attaches the scene, shows the window
 * and calls Init(); enter() then picks a tool. Mouse input is mapped to window coordinates and
 * sent to the native window, while wheel and touch input is mapped to the viewport. The touch
 * methods all end in touch(), which remembers the fingers that are down between calls.
 */
#include "ViewInput.h"

#include "canvas/SizeControl.h"
#include "input/EraserSettings.h"
#include "input/UIManager.h"
#include "scene/MyScene.h"

#include <QCoreApplication>
#include <QtTest>

namespace {
constexpr int Width = 1920;
constexpr int Height = 1080;
} // namespace

// m_touches uses view and touchDevice, so both must stay declared before it in the class. The
// false turns off auto-commit: a touch event goes out only when touch() calls commit().
ViewInput::ViewInput(MyScene &scene)
    : touchDevice(QTest::createTouchDevice())
    , m_touches(QTest::touchEvent(view.viewport(), touchDevice, false))
{
    // The tool manager is one shared instance, so the pen and eraser size are set afresh here;
    // otherwise values from an earlier board would carry over.
    UIManager *tools = UIManager::GetInstance();
    tools->penStyle = DrawPenStyle();
    tools->penStyle.width = 5;
    tools->penStyle.color = Qt::black;
    tools->eraseSize = SizeControl::getInstance()->getNewSize(EraserSettings::DesignSize);
    view.setScene(&scene);
    view.setSceneData(&scene);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setGeometry(0, 0, Width, Height);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        qWarning("board view: the window was not exposed");
    view.Init();
}

ViewInput::~ViewInput()
{
    // Gestures end while the record manager still listens.
    view.StartSelect();
    view.hide();
}

void ViewInput::enter(Mode mode)
{
    switch (mode) {
    case Shape:
        view.DrawGraphics(GIT_Shape, QStringLiteral("rectangle"), GS_Rect);
        break;
    case Pen:
        view.DrawPenPath();
        break;
    case Select:
        view.StartSelect();
        break;
    case Eraser:
        view.StartErase();
        break;
    }
}

QPoint ViewInput::windowPoint(QPointF pos) const
{
    // mapFromScene() rounds to whole viewport pixels, and mapTo() adds the viewport's offset
    // inside the view.
    return view.viewport()->mapTo(&view, view.mapFromScene(pos));
}

void ViewInput::press(QPointF pos, Qt::MouseButton button)
{
    QTest::mousePress(view.windowHandle(), button, Qt::NoModifier, windowPoint(pos));
}

void ViewInput::move(QPointF pos)
{
    QTest::mouseMove(view.windowHandle(), windowPoint(pos));
}

void ViewInput::release(QPointF pos, Qt::MouseButton button)
{
    QTest::mouseRelease(view.windowHandle(), button, Qt::NoModifier, windowPoint(pos));
}

void ViewInput::doubleClick(QPointF pos, Qt::MouseButton button)
{
    QTest::mouseDClick(view.windowHandle(), button, Qt::NoModifier, windowPoint(pos));
}

void ViewInput::drag(QPointF from, QPointF to, int steps, Qt::MouseButton button)
{
    // A drag from (0, 0) to (40, 20) in 4 steps moves to (10, 5), (20, 10), (30, 15) and (40, 20),
    // then releases there.
    press(from, button);
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * (double(i) / steps));
    release(to, button);
}

void ViewInput::wheel(QPointF pos, int delta)
{
    QWheelEvent event(view.mapFromScene(pos), view.viewport()->mapToGlobal(view.mapFromScene(pos)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

void ViewInput::touch(QList<QPair<int, QPointF>> const &points, Qt::TouchPointState state)
{
    QTest::QTouchEventSequence &sequence = m_touches;
    QList<int> named;
    for (auto const &point : points) {
        const QPoint at = view.mapFromScene(point.second);
        if (state == Qt::TouchPointPressed)
            sequence.press(point.first, at, view.viewport());
        else if (state == Qt::TouchPointMoved)
            sequence.move(point.first, at, view.viewport());
        else
            sequence.release(point.first, at, view.viewport());
        named << point.first;
    }
    // m_touching still holds the fingers from before this event. With 1 and 2 down and only 2
    // named, finger 1 is added as stationary; left out, it would be missing from the event.
    for (int id : m_touching.keys()) {
        if (!named.contains(id))
            sequence.stationary(id);
    }
    sequence.commit();
    for (auto const &point : points) {
        if (state == Qt::TouchPointReleased)
            m_touching.remove(point.first);
        else
            m_touching.insert(point.first, point.second);
    }
}

void ViewInput::touchPress(QList<QPair<int, QPointF>> const &points)
{
    touch(points, Qt::TouchPointPressed);
}

void ViewInput::touchMove(QList<QPair<int, QPointF>> const &points)
{
    touch(points, Qt::TouchPointMoved);
}

void ViewInput::touchRelease(QList<QPair<int, QPointF>> const &points)
{
    touch(points, Qt::TouchPointReleased);
}

void ViewInput::touchStroke(int id, QPointF from, QPointF to, int steps)
{
    touchPress({{id, from}});
    for (int i = 1; i <= steps; ++i)
        touchMove({{id, from + (to - from) * (double(i) / steps)}});
    touchRelease({{id, to}});
}
