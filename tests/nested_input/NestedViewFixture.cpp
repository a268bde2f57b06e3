/*
 * Builds a board window for tests, feeds it mouse input and reads back what its page holds. Input
 * goes to the window's QWindow in window coordinates, so Qt itself delivers it to the view.
 * Strokes are read from the page data and checked against the scene, while undo and redo take a
 * group from the shared RecordManager and hand its records to the scene one by one. The window
 * owns the view, so deleting the window ends both and their guarded pointers turn null.
 */
#include "NestedViewFixture.h"
#include "DragPath.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "RecordManager.h"
#include "SceneData.h"
#include "SceneManage.h"

#include <QtTest>

NestedViewFixture::NestedViewFixture(MyGraphicsView *madeView)
    : window(new QWidget)
    , touchScreen(QTest::createTouchDevice())
{
    window->setFixedSize(Width, Height);
    view = madeView ? madeView : new MyGraphicsView;
    view->setParent(window);
    view->setFrameShape(QFrame::NoFrame);
    view->setGeometry(0, 0, Width, Height);
    pages = new SceneManage(window);
    pages->setScene(view->scene());
    QObject::connect(RecordManager::getInstance(), &RecordManager::deleteRedoShape, view->scene(),
                     &MyScene::deleteRedoList);
    // Connected before the addNewScene call below, so that the first page is switched to as well.
    QObject::connect(pages, &SceneManage::addScene, pages,
                     [this](QPixmap const &, int index) { pages->togglePageChanged(index); });
    view->setPenStyle(PenStyle{8, QColor(250, 200, 40)});
    view->ToggleOperation(1);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    pages->addNewScene();
}

NestedViewFixture::~NestedViewFixture()
{
    // A test may have deleted the window already; the pointer is then null and the delete does
    // nothing.
    delete window;
}

SceneData *NestedViewFixture::page() const
{
    return view ? view->scene()->sceneData() : nullptr;
}

MyScene *NestedViewFixture::scene() const
{
    return view->scene();
}

QList<PenGroupItem *> NestedViewFixture::strokesOnPage() const
{
    QList<PenGroupItem *> strokes;
    for (BaseShapeObject *item : page()->mShapeHash) {
        auto *stroke = dynamic_cast<PenGroupItem *>(item);
        if (!stroke)
            continue;
        auto const pieces = stroke->getPenPathItemList();
        // Being registered is not enough: at least one piece must be in this scene, which leaves
        // out undone strokes.
        if (std::any_of(pieces.begin(), pieces.end(), [this](PenItem *piece) { return piece->scene() == scene(); }))
            strokes.append(stroke);
    }
    // The hash has no fixed order; sorting by id lets callers take last() as the newest stroke.
    std::sort(strokes.begin(), strokes.end(),
              [](PenGroupItem *a, PenGroupItem *b) { return a->shapeID() < b->shapeID(); });
    return strokes;
}

QList<PenItem *> NestedViewFixture::piecesInScene() const
{
    QList<PenItem *> pieces;
    for (QGraphicsItem *item : scene()->items())
        if (item->type() == PenItem::Type)
            pieces.append(static_cast<PenItem *>(item));
    return pieces;
}

void NestedViewFixture::undo()
{
    ShapeOperRecord group;
    RecordManager::getInstance()->GetUndoOnceRecord(&group);
    view->clearOperaction();
    // Last record first, so that each is undone on the state it left behind; an empty group does
    // nothing.
    for (int i = group.size() - 1; i >= 0; --i)
        scene()->undoRecord(group.at(i).shapeID, group.at(i).type, group.at(i).record);
}

void NestedViewFixture::redo()
{
    ShapeOperRecord group;
    RecordManager::getInstance()->GetRedoOnceRecord(&group);
    view->clearOperaction();
    for (auto const &entry : group)
        scene()->redoRecord(entry.shapeID, entry.type, entry.record);
}

void NestedViewFixture::press(QPoint const &at, Qt::MouseButton button)
{
    QTest::mousePress(window->windowHandle(), button, {}, view->mapTo(window, at));
}

void NestedViewFixture::moveTo(QPoint const &at)
{
    QTest::mouseMove(window->windowHandle(), view->mapTo(window, at));
}

void NestedViewFixture::release(QPoint const &at, Qt::MouseButton button)
{
    QTest::mouseRelease(window->windowHandle(), button, {}, view->mapTo(window, at));
}

void NestedViewFixture::drag(QPoint const &from, QPoint const &to, int step)
{
    press(from);
    for (QPoint const &point : dragPath(from, to, step))
        moveTo(point);
    release(to);
}

QImage NestedViewFixture::grab() const
{
    return view->grab().toImage();
}
