/*
 * Builds a window with the drawing view and its scene, feeds it mouse input and reads back the
 * stroke pieces and the picture. Input goes to the native window, so it passes through Qt's normal
 * delivery to the view. The scene has the view's size, so tests can use one set of coordinates for
 * both.
 */
#include "OverlayViewFixture.h"
#include "LumboConstants.h"
#include "MiniPathItem.h"
#include "MyMiniGraphicsScene.h"
#include "MyMiniGraphicsView.h"
#include "UIManager.h"

#include <QDir>
#include <QtTest>
#include <algorithm>

OverlayViewFixture::OverlayViewFixture()
    : window(new Window)
    , touchScreen(QTest::createTouchDevice())
{
    // A reference to the pen that the whole process shares. Resetting it here keeps a width or
    // colour set by one test from reaching the next.
    QPen &pen = UIManager::getInstance()->pen;
    pen.setWidth(Lumbo::DefaultPenWidth);
    pen.setColor(QColor(Lumbo::DefaultPenColor));

    window->setFixedSize(Width, Height);
    window->setStyleSheet(QStringLiteral("background: #202020"));
    view = new MyMiniGraphicsView(window);
    view->setFrameShape(QFrame::NoFrame);
    view->setGeometry(0, 0, Width, Height);
    auto *scene = new MyMiniGraphicsScene(view);
    scene->setSceneRect(0, 0, Width, Height);
    view->setSceneData(scene);
    view->setScene(scene);
    view->setTool(MyMiniGraphicsView::Pen);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

OverlayViewFixture::~OverlayViewFixture()
{
    // The view is a child of the window and is deleted with it, which clears the QPointer.
    delete window;
}

MyMiniGraphicsScene *OverlayViewFixture::scene() const
{
    return static_cast<MyMiniGraphicsScene *>(view->scene());
}

QList<MiniPathItem *> OverlayViewFixture::pieces() const
{
    QList<MiniPathItem *> found;
    for (QGraphicsItem *item : scene()->items()) {
        if (auto *piece = dynamic_cast<MiniPathItem *>(item))
            found.append(piece);
    }
    // items() lists the topmost item first. The stable sort puts low z values first but keeps that
    // order among equal ones, so of two pieces with the same z the upper comes first.
    std::stable_sort(found.begin(), found.end(),
                     [](MiniPathItem *a, MiniPathItem *b) { return a->zValue() < b->zValue(); });
    return found;
}

void OverlayViewFixture::press(QPoint const &at)
{
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, view->mapTo(window, at));
}

void OverlayViewFixture::moveTo(QPoint const &at)
{
    QTest::mouseMove(window->windowHandle(), view->mapTo(window, at));
}

void OverlayViewFixture::release(QPoint const &at)
{
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, view->mapTo(window, at));
}

void OverlayViewFixture::moveAlong(QPoint const &from, QPoint const &to, int step)
{
    QLineF const line(from, to);
    // At least one move is made even for a short line, and the last one lands exactly on the end:
    // 40 pixels in steps of 4 give 10 moves.
    int const steps = qMax(1, static_cast<int>(line.length() / step));
    for (int i = 1; i <= steps; ++i)
        moveTo(line.pointAt(double(i) / steps).toPoint());
}

void OverlayViewFixture::drag(QPoint const &from, QPoint const &to, int step)
{
    press(from);
    moveAlong(from, to, step);
    release(to);
}

QImage OverlayViewFixture::grab() const
{
    return view->grab().toImage();
}

void OverlayViewFixture::saveGrab(QString const &name) const
{
    grab().save(QDir::temp().filePath(name + QStringLiteral(".png")));
}
