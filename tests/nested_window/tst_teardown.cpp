// The host closes the nested board: every item of every page dies once, the
// undo manager lets go, and the next window starts clean.
#include "BaseShapeObject.h"
#include "BoardWindow.h"
#include "CommonUITool.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "RecordManager.h"
#include "SceneData.h"
#include "SceneManage.h"
#include "SelectOperModel.h"
#include "SelectedRectItem.h"
#include "WindowFixture.h"

#include "TestRegistry.h"

#include <QAbstractButton>
#include <QtTest>

class TeardownTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CommonUITool::CurOperationModel = 1; }

    void closingTheWindowDestroysEveryItemOnce()
    {
        auto *board = new WindowFixture;
        BoardWindow *window = board->window;
        for (int y : {200, 300, 400})
            board->drag(QPoint(300, y), QPoint(900, y));
        // Erased pieces: a sweep across the first two strokes.
        board->click(board->button("pEarse"));
        board->drag(QPoint(600, 150), QPoint(600, 350), 4);
        // A clone of the third stroke.
        board->click(board->button("pSelect"));
        board->drag(QPoint(250, 380), QPoint(950, 420), 8);
        auto *selection = qobject_cast<SelectOperModel *>(window->view()->operation());
        QVERIFY(selection && selection->frame());
        QVERIFY(QMetaObject::invokeMethod(selection->frame(), "cloneItems", Q_ARG(QPointF, QPointF(0, 200))));
        // An undone stroke, then a second page with a stroke of its own.
        board->click(board->button("pDraw"));
        board->drag(QPoint(300, 800), QPoint(900, 800));
        board->click(board->button("pUndo"));
        board->click(board->button("pAdd"));
        board->drag(QPoint(300, 500), QPoint(900, 500));
        QCOMPARE(window->pages()->pages().size(), 2);

        QHash<QObject *, int> deaths;
        int items = 0;
        for (SceneData *page : window->pages()->pages()) {
            for (BaseShapeObject *item : page->mShapeHash) {
                ++items;
                QObject::connect(item, &QObject::destroyed, [&deaths](QObject *gone) { ++deaths[gone]; });
            }
        }
        QVERIFY(items > 20);
        delete board;
        QCOMPARE(deaths.size(), items);
        for (int count : qAsConst(deaths))
            QCOMPARE(count, 1);
        QVERIFY(!RecordManager::getInstance()->recordData());

        WindowFixture next;
        SceneData *page = next.window->view()->scene()->sceneData();
        QCOMPARE(RecordManager::getInstance()->recordData(), page);
        QVERIFY(page->mShapeHash.isEmpty());
        QVERIFY(page->mUndoList.isEmpty());
        QCOMPARE(next.window->pages()->pages().size(), 1);
        next.drag(QPoint(300, 300), QPoint(900, 300));
        QCOMPARE(page->mUndoList.size(), 1);
    }
};

TAVLO_TEST_CLASS(TeardownTest);

#include "tst_teardown.moc"
