#pragma once

#include "BaseRecord.h"

#include <QGraphicsView>
#include <QPointer>
#include <QWidget>

class MyScene;
class SceneManage;
class TestShapeItem;
struct SceneData;

// The nested board's canvas as the window builds it: a window holding a real
// view with the scene (older), then the page list wired like the page panel,
// which switches to every new page at once. Shown under the test X server.
class NestedBoardFixture
{
public:
    static constexpr int Width = 800;
    static constexpr int Height = 600;

    NestedBoardFixture();
    ~NestedBoardFixture();

    SceneData *page() const;
    // Adds and registers items on the current page as one undo group.
    QList<TestShapeItem *> addItems(int count);
    void undo();
    void redo();
    QImage grab() const;

    QPointer<QWidget> window;
    QPointer<QGraphicsView> view;
    QPointer<MyScene> scene;
    QPointer<SceneManage> pages;
};
