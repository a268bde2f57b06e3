#include "ViewBoard.h"

#include "canvas/BaseGraphicsItem.h"
#include "input/UIManager.h"
#include "selection/MultiSelectedRectItem.h"
#include "strokes/PenPathGroupItem.h"
#include "undo/RecordManager.h"

#include <QCoreApplication>
#include <QtTest>

namespace {
constexpr int Width = 1920;
constexpr int Height = 1080;
} // namespace

ViewBoard::ViewBoard()
    : touchDevice(QTest::createTouchDevice())
{
    RecordManager::ReleaseInstance();
    RecordManager::GetInstance()->scene = &scene;
    UIManager::GetInstance()->penStyle = DrawPenStyle();
    UIManager::GetInstance()->penStyle.width = 5;
    UIManager::GetInstance()->penStyle.color = Qt::black;
    scene.toggleScene(addPage("page-1"));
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

ViewBoard::~ViewBoard()
{
    // Gestures end while the record manager still listens.
    view.StartSelect();
    view.hide();
    scene.onSelectItemChanged({});
    // Items of the pages not on show are the document manager's to free.
    for (auto const &page : pages) {
        for (BaseGraphicsItem *item : qAsConst(page->drawItems)) {
            if (item->scene() != &scene)
                delete item;
        }
        page->drawItems.clear();
    }
    RecordManager::ReleaseInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

PPTEditSliderData *ViewBoard::addPage(QString const &id)
{
    auto page = std::make_unique<PPTEditSliderData>();
    page->id = id;
    page->width = Width;
    page->height = Height;
    page->initData();
    pages.push_back(std::move(page));
    return pages.back().get();
}

void ViewBoard::showPage(QString const &id)
{
    for (auto const &page : pages) {
        if (page->id == id) {
            scene.toggleScene(page.get());
            view.clearOpertion();
        }
    }
}

QPoint ViewBoard::windowPoint(QPointF pos) const
{
    return view.viewport()->mapTo(&view, view.mapFromScene(pos));
}

void ViewBoard::press(QPointF pos, Qt::MouseButton button)
{
    QTest::mousePress(view.windowHandle(), button, Qt::NoModifier, windowPoint(pos));
}

void ViewBoard::move(QPointF pos)
{
    QTest::mouseMove(view.windowHandle(), windowPoint(pos));
}

void ViewBoard::release(QPointF pos, Qt::MouseButton button)
{
    QTest::mouseRelease(view.windowHandle(), button, Qt::NoModifier, windowPoint(pos));
}

void ViewBoard::doubleClick(QPointF pos, Qt::MouseButton button)
{
    QTest::mouseDClick(view.windowHandle(), button, Qt::NoModifier, windowPoint(pos));
}

void ViewBoard::drag(QPointF from, QPointF to, int steps, Qt::MouseButton button)
{
    press(from, button);
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * (double(i) / steps));
    release(to, button);
}

void ViewBoard::wheel(QPointF pos, int delta)
{
    QWheelEvent event(view.mapFromScene(pos), view.viewport()->mapToGlobal(view.mapFromScene(pos)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

void ViewBoard::touch(QList<QPair<int, QPointF>> const &points, Qt::TouchPointState state)
{
    auto sequence = QTest::touchEvent(view.viewport(), touchDevice);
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
    for (int id : m_touching.keys()) {
        if (!named.contains(id))
            sequence.stationary(id);
    }
    for (auto const &point : points) {
        if (state == Qt::TouchPointReleased)
            m_touching.remove(point.first);
        else
            m_touching.insert(point.first, point.second);
    }
}

void ViewBoard::touchPress(QList<QPair<int, QPointF>> const &points)
{
    touch(points, Qt::TouchPointPressed);
}

void ViewBoard::touchMove(QList<QPair<int, QPointF>> const &points)
{
    touch(points, Qt::TouchPointMoved);
}

void ViewBoard::touchRelease(QList<QPair<int, QPointF>> const &points)
{
    touch(points, Qt::TouchPointReleased);
}

void ViewBoard::touchStroke(int id, QPointF from, QPointF to, int steps)
{
    touchPress({{id, from}});
    for (int i = 1; i <= steps; ++i)
        touchMove({{id, from + (to - from) * (double(i) / steps)}});
    touchRelease({{id, to}});
}

bool ViewBoard::undo()
{
    return RecordManager::GetInstance()->UndoOnceRecord(applier);
}

bool ViewBoard::redo()
{
    return RecordManager::GetInstance()->RedoOnceRecord(applier);
}

int ViewBoard::undoCount() const
{
    return RecordManager::GetInstance()->undoCount();
}

QList<BaseGraphicsItem *> ViewBoard::itemsOfType(QList<int> const &types) const
{
    QList<BaseGraphicsItem *> found;
    for (QGraphicsItem *item : scene.items()) {
        if (types.contains(item->type())) {
            if (auto *boardItem = dynamic_cast<BaseGraphicsItem *>(item))
                found << boardItem;
        }
    }
    return found;
}

QList<PenPathGroupItem *> ViewBoard::strokesOnPage() const
{
    QList<PenPathGroupItem *> strokes;
    for (BaseGraphicsItem *item : scene.currentPage()->drawItems) {
        if (auto *stroke = dynamic_cast<PenPathGroupItem *>(item))
            strokes << stroke;
    }
    return strokes;
}

QList<BaseGraphicsItem *> ViewBoard::selection() const
{
    MultiSelectedRectItem *frame = scene.selectRectItem();
    return frame ? frame->selectedItems() : QList<BaseGraphicsItem *>();
}
