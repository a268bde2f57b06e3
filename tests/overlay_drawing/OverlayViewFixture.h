#pragma once

#include "ToolHider.h"

#include <QPointer>
#include <QTouchDevice>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtesttouch.h>

class MiniPathItem;
class MyMiniGraphicsScene;
class MyMiniGraphicsView;

// The overlay's drawing view in a window that counts the view's requests to
// hide the tool bar, shown at 1200 x 800 under the test X server with the pen
// chosen. The pen starts as its defaults (width 6, #F73859) for every test.
class OverlayViewFixture
{
public:
    static constexpr int Width = 1200;
    static constexpr int Height = 800;

    OverlayViewFixture();
    ~OverlayViewFixture();

    MyMiniGraphicsScene *scene() const;
    // Stroke pieces in the scene, lowest first.
    QList<MiniPathItem *> pieces() const;

    // Mouse input through the window, positions in view coordinates.
    void press(QPoint const &at);
    void moveTo(QPoint const &at);
    void release(QPoint const &at);
    // Moves in steps of about `step` pixels, without press or release.
    void moveAlong(QPoint const &from, QPoint const &to, int step = 6);
    void drag(QPoint const &from, QPoint const &to, int step = 6);

    QTest::QTouchEventSequence touch() { return QTest::touchEvent(window->windowHandle(), touchScreen); }
    QWindow *handle() const { return window->windowHandle(); }

    QImage grab() const;
    // Saves the view's picture under the test's temporary folder for a look.
    void saveGrab(QString const &name) const;

    class Window : public QWidget, public ToolHider
    {
    public:
        void hideTool() override { ++hideToolCalls; }
        int hideToolCalls = 0;
    };

    QPointer<Window> window;
    QPointer<MyMiniGraphicsView> view;
    QTouchDevice *touchScreen;
};
