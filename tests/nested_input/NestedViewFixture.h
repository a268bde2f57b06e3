#pragma once

#include "BaseRecord.h"
#include "PenStyle.h"

#include <QPointer>
#include <QTouchDevice>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtesttouch.h>

class MyGraphicsView;
class MyScene;
class PenGroupItem;
class PenItem;
class SceneManage;
struct SceneData;

// The nested board's canvas as its window builds it: the view (with its
// scene) first, then the page list wired like the page panel, which switches
// to every new page at once; the undo manager's dropped redo groups go to the
// scene. Shown at 1200 x 800 under the test X server, in pen mode.
class NestedViewFixture
{
public:
    static constexpr int Width = 1200;
    static constexpr int Height = 800;

    // `view` may be a subclass; null makes a plain MyGraphicsView.
    explicit NestedViewFixture(MyGraphicsView *view = nullptr);
    ~NestedViewFixture();

    SceneData *page() const;
    MyScene *scene() const;
    // Registered strokes of the current page with pieces in the scene, by id.
    QList<PenGroupItem *> strokesOnPage() const;
    QList<PenItem *> piecesInScene() const;

    // Undo and redo as the window's buttons do: the group moves first, the
    // operation is brought to rest, then the records are applied.
    void undo();
    void redo();

    // Mouse input through the window, positions in view coordinates.
    void press(QPoint const &at, Qt::MouseButton button = Qt::LeftButton);
    void moveTo(QPoint const &at);
    void release(QPoint const &at, Qt::MouseButton button = Qt::LeftButton);
    // A left-button drag in steps of about `step` pixels.
    void drag(QPoint const &from, QPoint const &to, int step = 4);

    // Touch input through the window; positions in view coordinates, which
    // are the window's.
    QTest::QTouchEventSequence touch() { return QTest::touchEvent(window->windowHandle(), touchScreen); }
    QWindow *handle() const { return window->windowHandle(); }

    QImage grab() const;

    QPointer<QWidget> window;
    QPointer<MyGraphicsView> view;
    QPointer<SceneManage> pages;
    QTouchDevice *touchScreen;
};
