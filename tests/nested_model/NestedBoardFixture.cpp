/*
 * Builds a window with a view, a scene and a page list, and gives tests short calls to add items
 * and step through undo and redo. The window owns the rest through Qt parents, so deleting it
 * takes everything along and the QPointer members turn null.
 */
#include "NestedBoardFixture.h"
#include "MyScene.h"
#include "RecordManager.h"
#include "SceneData.h"
#include "SceneManage.h"
#include "TestShapeItem.h"

#include <QtTest>

NestedBoardFixture::NestedBoardFixture()
    : window(new QWidget)
{
    window->setFixedSize(Width, Height);
    view = new QGraphicsView(window);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no frame or scroll bars and this alignment, scene point (x, y) is viewport pixel (x,
    // y).
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setGeometry(0, 0, Width, Height);
    scene = new MyScene(view);
    scene->setSceneRect(0, 0, Width, Height);
    view->setScene(scene);
    pages = new SceneManage(window);
    pages->setScene(scene);
    // The record manager is a shared instance. Naming the scene as receiver ends the connection
    // when the scene dies.
    QObject::connect(RecordManager::getInstance(), &RecordManager::deleteRedoShape, scene, &MyScene::deleteRedoList);
    QObject::connect(pages, &SceneManage::addScene, pages,
                     [this](QPixmap const &, int index) { pages->togglePageChanged(index); });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Comes after the addScene connection, which makes the new page current.
    pages->addNewScene();
}

NestedBoardFixture::~NestedBoardFixture()
{
    delete window;
}

SceneData *NestedBoardFixture::page() const
{
    return scene ? scene->sceneData() : nullptr;
}

QList<TestShapeItem *> NestedBoardFixture::addItems(int count)
{
    QList<TestShapeItem *> made;
    QList<BaseShapeObject *> items;
    for (int i = 0; i < count; ++i) {
        // Items start at x = 20, 80, 140 and so on, 20 apart. A second call starts at 20 again and
        // covers earlier items.
        auto *item = new TestShapeItem(QRectF(20 + 60 * i, 20, 40, 40));
        made.append(item);
        items.append(item);
    }
    scene->addLocalGraphicsItem(items, true);
    return made;
}

void NestedBoardFixture::undo()
{
    ShapeOperRecord group;
    RecordManager::getInstance()->GetUndoOnceRecord(&group);
    // Undo runs backwards through the group, redo forwards. An empty group does nothing.
    for (int i = group.size() - 1; i >= 0; --i)
        scene->undoRecord(group.at(i).shapeID, group.at(i).type, group.at(i).record);
}

void NestedBoardFixture::redo()
{
    ShapeOperRecord group;
    RecordManager::getInstance()->GetRedoOnceRecord(&group);
    for (auto const &entry : group)
        scene->redoRecord(entry.shapeID, entry.type, entry.record);
}

QImage NestedBoardFixture::grab() const
{
    return view->grab().toImage();
}
